#pragma once
// A text field of at most Size bytes (a plain or "$" column of the CSV table;
// a longer cell reads cut to Size bytes). Its data form is Size bytes plus a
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
    // table quotes it in the file when it must be; a line break raises
    // csvtable::ECsvDataSetError outside backslash mode (EnquoteBackslash).
    void SetFieldAsString(const std::string& text) override;
};

}  // namespace db
