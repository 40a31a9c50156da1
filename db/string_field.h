#pragma once
// A text field of at most Size bytes (a longer stored text reads cut to Size
// bytes). Its data form is Size bytes plus a
// terminating zero.
#include "db/field.h"

namespace db {

class TStringField : public TField {
public:
    explicit TStringField(int size = 20) : TField(TFieldType::ftString, size) {}

    int DataSize() const override { return Size() + 1; }
    // The value up to its first zero byte; empty text when the field is null.
    std::string FieldAsString() const override;
    // Stores the text up to its first zero byte, cut to Size bytes. The
    // engine may refuse a text it cannot store, with an error of its own.
    void SetFieldAsString(const std::string& text) override;
};

}  // namespace db
