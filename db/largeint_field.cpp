// A 64-bit integer field.
#include "db/largeint_field.h"

#include "rtl/exception.h"
#include "rtl/text.h"

namespace db {

// Every accessor passes an int64_t buffer to GetData or SetData. A false GetData result means
// null, read as 0 or as empty text, so only the text form tells null from a stored 0. Unparsable
// text throws before SetData runs.
std::unique_ptr<TField> MakeLargeintField(int) { return std::make_unique<TLargeintField>(); }

int64_t TLargeintField::AsLargeInt() const {
    int64_t value = 0;
    return GetData(&value) ? value : 0;
}

void TLargeintField::SetAsLargeInt(int64_t value) { SetData(&value); }

std::string TLargeintField::FieldAsString() const {
    int64_t value = 0;
    return GetData(&value) ? std::to_string(value) : std::string();
}

void TLargeintField::SetFieldAsString(const std::string& text) {
    if (text.empty()) {
        Clear();
        return;
    }
    const auto value = rtl::TryTextToInt64(text);
    if (!value) throw rtl::EConvertError("'" + text + "' is not a valid 64-bit integer value");
    SetAsLargeInt(*value);
}

}  // namespace db
