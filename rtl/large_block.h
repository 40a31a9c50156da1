#pragma once
// Memory for large blocks of data that are filled once and then read (a
// file's text, the index of its rows). Where the system offers it, large
// blocks are backed by huge pages: touching a big table then costs a few
// page faults instead of one per 4 KB, which dominates loading time.
#include <cstddef>

namespace rtl {

inline constexpr size_t kLargeBlockGranule = size_t{2} << 20;

// Never null: raises std::bad_alloc.
void* AllocateLargeBlock(size_t bytes);
void FreeLargeBlock(void* block, size_t bytes);

}  // namespace rtl
