#pragma once
// A 64-bit signed integer field: identifiers and counts that 32 bits cannot
// hold (the int64 columns of data frames, say).
#include <cstdint>

#include "db/field.h"

namespace db {

class TLargeintField : public TField {
public:
    TLargeintField() : TField(TFieldType::ftLargeint, 0) {}

    int DataSize() const override { return sizeof(int64_t); }
    // 0 when the field has no value.
    int64_t AsLargeInt() const;
    void SetAsLargeInt(int64_t value);
    // Decimal text; empty when null.
    std::string FieldAsString() const override;
    // Empty text sets null; other text must be a 64-bit integer
    // (EConvertError).
    void SetFieldAsString(const std::string& text) override;
};

}  // namespace db
