// A floating-point field.
#include "db/float_field.h"

#include "rtl/float_text.h"
#include "rtl/format_settings.h"

namespace db {

// Moves a double, or its text, in and out of the field's data. GetData's result tells null from a
// stored 0: AsFloat returns 0 for both, FieldAsString keeps them apart.
std::unique_ptr<TField> MakeFloatField(int) { return std::make_unique<TFloatField>(); }

double TFloatField::AsFloat() const {
    double value = 0;
    return GetData(&value) ? value : 0;
}

void TFloatField::SetAsFloat(double value) { SetData(&value); }

std::string TFloatField::FieldAsString() const {
    double value = 0;
    if (!GetData(&value)) return std::string();
    return rtl::FloatToTextGeneral(value, rtl::CurrentFormatSettings().decimalSeparator);
}

void TFloatField::SetFieldAsString(const std::string& text) {
    if (text.empty()) {
        Clear();
        return;
    }
    // Conversion comes first, so text that raises leaves the stored value alone.
    SetAsFloat(rtl::TextToFloat(text, rtl::CurrentFormatSettings().decimalSeparator));
}

}  // namespace db
