// What an open file for appending does alike on both backends: moving it,
// and closing it when it goes. Opening, appending and closing are the
// backend's.
#include "sys/append_file.h"

namespace sys {

AppendFile::AppendFile(AppendFile&& other) noexcept
    : handle_(other.handle_), refusal_(other.refusal_), systemCode_(other.systemCode_), size_(other.size_) {
    other.handle_ = 0;
}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        refusal_ = other.refusal_;
        systemCode_ = other.systemCode_;
        size_ = other.size_;
        other.handle_ = 0;
    }
    return *this;
}

AppendFile::~AppendFile() { Close(); }

}  // namespace sys
