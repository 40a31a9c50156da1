#pragma once
// A 32-bit signed integer field.
#include <cstdint>

#include "db/field.h"

namespace db {

class TIntegerField : public TField {
public:
    TIntegerField() : TField(TFieldType::ftInteger, 0) {}

    int DataSize() const override { return sizeof(int32_t); }
    // 0 when the field has no value.
    int32_t AsInteger() const;
    void SetAsInteger(int32_t value);
    // Decimal text; empty when null.
    std::string FieldAsString() const override;
    // Empty text sets null; other text must be an integer (EConvertError).
    void SetFieldAsString(const std::string& text) override;
};

}  // namespace db
