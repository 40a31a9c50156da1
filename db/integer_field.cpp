// A 32-bit integer field.
#include "db/integer_field.h"

#include "rtl/exception.h"
#include "rtl/text.h"

namespace db {

// Moves a 32-bit integer, or its decimal text, in and out of the field's data. A null reads as 0
// through AsInteger but as empty text through FieldAsString.
std::unique_ptr<TField> MakeIntegerField(int) { return std::make_unique<TIntegerField>(); }

int32_t TIntegerField::AsInteger() const {
    int32_t value = 0;
    return GetData(&value) ? value : 0;
}

void TIntegerField::SetAsInteger(int32_t value) { SetData(&value); }

std::string TIntegerField::FieldAsString() const {
    int32_t value = 0;
    return GetData(&value) ? std::to_string(value) : std::string();
}

void TIntegerField::SetFieldAsString(const std::string& text) {
    if (text.empty()) {
        Clear();
        return;
    }
    const auto value = rtl::TryTextToInt(text);
    // Raised before SetAsInteger runs, so "forty" leaves the stored value alone.
    if (!value) throw rtl::EConvertError("'" + text + "' is not a valid integer value");
    SetAsInteger(*value);
}

}  // namespace db
