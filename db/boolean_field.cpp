// A truth-value field.
#include "db/boolean_field.h"

#include "rtl/exception.h"
#include "rtl/text.h"

namespace db {

// Reads and writes the field's 16-bit integer as a truth value or as text, through GetData,
// SetData and Clear. A field without a value reads as false but gives empty text, so only the text
// tells it from a stored false.
std::unique_ptr<TField> MakeBooleanField(int) { return std::make_unique<TBooleanField>(); }

bool TBooleanField::AsBoolean() const {
    int16_t value = 0;
    return GetData(&value) && value != 0;
}

void TBooleanField::SetAsBoolean(bool value) {
    const int16_t data = value ? 1 : 0;
    SetData(&data);
}

std::string TBooleanField::FieldAsString() const {
    int16_t value = 0;
    if (!GetData(&value)) return std::string();
    return value != 0 ? "True" : "False";
}

void TBooleanField::SetFieldAsString(const std::string& text) {
    if (text.empty()) {
        Clear();
        return;
    }
    if (rtl::SameTextAscii(text, "True") || rtl::SameTextAscii(text, "T")) {
        SetAsBoolean(true);
    } else if (rtl::SameTextAscii(text, "False") || rtl::SameTextAscii(text, "F")) {
        SetAsBoolean(false);
    } else {
        // Numbers such as "1" end here too, and the stored value stays as it was.
        throw rtl::EConvertError("'" + text + "' is not a valid boolean value");
    }
}

}  // namespace db
