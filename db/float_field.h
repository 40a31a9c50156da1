#pragma once
// A 64-bit floating-point field. Its text
// uses the decimal separator of the format settings in force
// (rtl/format_settings.h).
#include "db/field.h"

namespace db {

class TFloatField : public TField {
public:
    TFloatField() : TField(TFieldType::ftFloat, 0) {}

    int DataSize() const override { return sizeof(double); }
    // 0 when the field has no value.
    double AsFloat() const;
    void SetAsFloat(double value);
    // The general format with 15 significant digits; empty when null.
    std::string FieldAsString() const override;
    // Empty text sets null; other text must be a float text (EConvertError).
    void SetFieldAsString(const std::string& text) override;
};

}  // namespace db
