// A text field of at most Size bytes.
#include "db/string_field.h"

#include <cstring>
#include <vector>

namespace db {

// Passes text in and out of the field as a zero-terminated buffer of fixed size.
std::unique_ptr<TField> MakeStringField(int size) { return std::make_unique<TStringField>(size); }

std::string TStringField::FieldAsString() const {
    std::string text;
    GetText(text);
    return text;
}

void TStringField::SetFieldAsString(const std::string& text) {
    // Zero-filled and one byte longer than Size, so the copy stays terminated: with Size 4,
    // "abcdef" becomes "abcd" plus a zero.
    std::vector<char> buffer(static_cast<size_t>(DataSize()), '\0');
    const size_t length = std::min(std::strlen(text.c_str()), static_cast<size_t>(Size()));
    std::memcpy(buffer.data(), text.data(), length);
    SetData(buffer.data());
}

}  // namespace db
