// Large blocks of memory on POSIX: huge pages for blocks of 2 MB and more, plain heap blocks below.
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "rtl/large_block.h"

namespace rtl {

namespace {
bool UsesHugePages(size_t bytes) { return bytes >= kLargeBlockGranule; }
size_t RoundUp(size_t bytes) { return (bytes + kLargeBlockGranule - 1) & ~(kLargeBlockGranule - 1); }
}  // namespace

void* AllocateLargeBlock(size_t bytes) {
    if (!UsesHugePages(bytes)) {
        void* block = std::malloc(bytes ? bytes : 1);
        if (!block) throw std::bad_alloc();
        return block;
    }
    // Huge pages need 2 MB aligned ranges: map one granule more and trim.
    const size_t size = RoundUp(bytes);
    void* mapped =
        ::mmap(nullptr, size + kLargeBlockGranule, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kLargeBlockGranule - 1) & ~(uintptr_t{kLargeBlockGranule} - 1);
    if (aligned > start) ::munmap(mapped, aligned - start);
    const uintptr_t end = start + size + kLargeBlockGranule;
    if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreeLargeBlock(void* block, size_t bytes) {
    if (!block) return;
    if (!UsesHugePages(bytes)) {
        std::free(block);
        return;
    }
    ::munmap(block, RoundUp(bytes));
}

}  // namespace rtl
