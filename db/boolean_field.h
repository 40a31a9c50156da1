#pragma once
// A truth-value field. How a stored text reads as one is the engine's
// rule (the CSV table's is in its guide, docs/engine.md). Its data form is a 16-bit integer: any value
// other than 0 is true; the field writes 1 for true and 0 for false.
#include <cstdint>

#include "db/field.h"

namespace db {

class TBooleanField : public TField {
public:
    TBooleanField() : TField(TFieldType::ftBoolean, 0) {}

    int DataSize() const override { return sizeof(int16_t); }
    // False when the field has no value.
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    // "True" or "False"; empty when null.
    std::string FieldAsString() const override;
    // Empty text sets null; otherwise "True"/"False" (or their first
    // letters), letter case ignored; other text raises EConvertError.
    void SetFieldAsString(const std::string& text) override;
};

}  // namespace db
