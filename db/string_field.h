#pragma once
// A text field of at most Size bytes; its data form is Size bytes plus a
// terminating zero.
#include "db/field.h"

namespace db {

class TStringField : public TField {
public:
    explicit TStringField(int size = 20) : TField(TFieldType::ftString, size) {}

    int DataSize() const override { return Size() + 1; }
    // The value up to its first zero byte; empty text when the field is null.
    std::string FieldAsString() const override;
    // Stores the text up to its first zero byte, cut to Size bytes.
    void SetFieldAsString(const std::string& text) override;
};

}  // namespace db
