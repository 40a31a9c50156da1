// Reading a whole file through the file-system primitives.
#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "rtl/file_operations.h"
#include "rtl/large_block.h"

namespace rtl {

namespace {

// How many parts of the file are read at once: one per thread allowed, none
// smaller than the least.
size_t PartsToRead(const ReadableFile& file, uint64_t size, const FileReadThreads& threads) {
    if (threads.most < 2 || size > SIZE_MAX / 2 || !file.ReadsAtOffsets()) return 1;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t byBytes = static_cast<size_t>(size) / std::max<size_t>(threads.leastBytesEach, 1);
    return std::min({cores, static_cast<size_t>(threads.most), byBytes});
}

// A slice of a part read at a time, and looked at for a NUL byte while it
// is still in the processor's cache.
constexpr size_t kSliceBytes = size_t{256} << 10;

// What reading a part found: where the reads stopped (before its end where
// the file ends sooner) and its first NUL byte (where they stopped: none).
struct PartRead {
    size_t reached;
    size_t firstNul;
};

// Reads [begin, end) of the file into the same place of into.
PartRead ReadRange(ReadableFile& file, size_t begin, size_t end, char* into) {
    size_t firstNul = SIZE_MAX;
    while (begin < end) {
        const size_t got = file.ReadAt(begin, into + begin, std::min(end - begin, kSliceBytes));
        if (got == 0) break;
        if (firstNul == SIZE_MAX) {
            if (const void* nul = std::memchr(into + begin, '\0', got)) {
                firstNul = static_cast<size_t>(static_cast<const char*>(nul) - into);
            }
        }
        begin += got;
    }
    return {begin, std::min(firstNul, begin)};
}

// Reads the first size bytes of the file into into, parts of it on threads
// of their own and the first on this one; gives how many bytes from the
// start were read without a gap (fewer than size where the file shrank) and
// the first NUL byte among them. Raises the first part's error, after every
// part is done.
PartRead ReadInParts(ReadableFile& file, size_t size, size_t parts, char* into) {
    // Parts of whole large-block granules: no page of the block is made
    // ready by two threads.
    const size_t each = (size / parts + kLargeBlockGranule - 1) / kLargeBlockGranule * kLargeBlockGranule;
    struct Part {
        size_t begin;
        size_t end;
        PartRead read;
        std::exception_ptr error;
    };
    std::vector<Part> ranges;
    for (size_t begin = 0; begin < size; begin += each) {
        ranges.push_back({begin, std::min(size, begin + each), {begin, begin}, nullptr});
    }
    const auto read = [&file, into](Part& part) noexcept {
        try {
            part.read = ReadRange(file, part.begin, part.end, into);
        } catch (...) {
            part.error = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    size_t started = 1;
    try {
        for (; started < ranges.size(); ++started) threads.emplace_back(read, std::ref(ranges[started]));
    } catch (...) {
        // Without more threads, this one reads the parts left.
    }
    read(ranges[0]);
    for (size_t k = started; k < ranges.size(); ++k) read(ranges[k]);
    for (std::thread& thread : threads) thread.join();
    for (const Part& part : ranges) {
        if (part.error) std::rethrow_exception(part.error);
    }
    // The text read without a gap ends where the first part that stopped
    // short stopped.
    PartRead whole{size, SIZE_MAX};
    for (const Part& part : ranges) {
        if (whole.firstNul == SIZE_MAX && part.read.firstNul < part.read.reached) whole.firstNul = part.read.firstNul;
        if (part.read.reached < part.end) {
            whole.reached = part.read.reached;
            break;
        }
    }
    whole.firstNul = std::min(whole.firstNul, whole.reached);
    return whole;
}

}  // namespace

size_t ReadableFile::ReadAt(uint64_t, char*, size_t) {
    throw std::logic_error("ReadableFile::ReadAt on a file that does not read at offsets");
}

TextBuffer ReadFileText(FileSystem& fileSystem, const std::string& path) {
    return ReadFileText(fileSystem, path, FileReadThreads{});
}

TextBuffer ReadFileText(FileSystem& fileSystem, const std::string& path, const FileReadThreads& threads) {
    const std::unique_ptr<ReadableFile> file = fileSystem.OpenForReading(path);
    // One byte more than the file's size: reading it tells that the end was
    // reached without moving the text to a larger buffer. So a table's file
    // is read with one call (or one per part) and touched once.
    const uint64_t size = file->Size();
    TextBuffer content(size > 0 ? static_cast<size_t>(size) + 1 : size_t{1} << 12);
    const size_t parts = PartsToRead(*file, size, threads);
    if (parts >= 2) {
        const PartRead read = ReadInParts(*file, static_cast<size_t>(size), parts, content.End());
        content.Grow(read.reached);
        content.NoteFirstNul(read.firstNul);
    }
    // The whole file, or after its parts what it holds past the size it had
    // when opened (read at offsets, which leave Read where it stood).
    for (;;) {
        content.Reserve(1);
        const size_t got = parts >= 2 ? file->ReadAt(content.Size(), content.End(), content.Room())
                                      : file->Read(content.End(), content.Room());
        if (got == 0) break;
        content.Grow(got);
    }
    return content;
}

}  // namespace rtl
