#include "db/string_field.h"

#include <cstring>
#include <vector>

namespace db {

namespace {
// Values of the usual sizes are read through the stack; only very wide text
// fields need the heap.
constexpr int kStackBufferSize = 512;
}  // namespace

std::string TStringField::FieldAsString() const {
    const auto size = static_cast<size_t>(DataSize());
    char stackBuffer[kStackBufferSize];
    std::vector<char> heapBuffer;
    char* buffer = stackBuffer;
    if (size > sizeof stackBuffer) {
        heapBuffer.resize(size);
        buffer = heapBuffer.data();
    }
    buffer[0] = '\0';
    if (!GetData(buffer)) return std::string();
    buffer[size - 1] = '\0';
    return std::string(buffer, std::strlen(buffer));
}

void TStringField::SetFieldAsString(const std::string& text) {
    std::vector<char> buffer(static_cast<size_t>(DataSize()), '\0');
    const size_t length = std::min(std::strlen(text.c_str()), static_cast<size_t>(Size()));
    std::memcpy(buffer.data(), text.data(), length);
    SetData(buffer.data());
}

}  // namespace db
