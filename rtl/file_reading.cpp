// Reading a whole file through the file-system primitives.
#include "rtl/file_operations.h"

namespace rtl {

TextBuffer ReadFileText(FileSystem& fileSystem, const std::string& path) {
    const std::unique_ptr<ReadableFile> file = fileSystem.OpenForReading(path);
    // One byte more than the file's size: reading it tells that the end was
    // reached without moving the text to a larger buffer. So a table's file
    // is read with one call and touched once.
    const uint64_t size = file->Size();
    TextBuffer content(size > 0 ? static_cast<size_t>(size) + 1 : size_t{1} << 12);
    for (;;) {
        content.Reserve(1);
        const size_t got = file->Read(content.End(), content.Room());
        if (got == 0) break;
        content.Grow(got);
    }
    return content;
}

}  // namespace rtl
