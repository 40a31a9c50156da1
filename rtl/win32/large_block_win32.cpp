// Large blocks of memory on Windows: plain heap blocks.
#include <cstdlib>
#include <new>

#include "rtl/large_block.h"

namespace rtl {

// Large pages need a privilege that a desktop tool does not have: plain
// heap blocks.
void* AllocateLargeBlock(size_t bytes) {
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block) throw std::bad_alloc();
    return block;
}

void FreeLargeBlock(void* block, size_t) { std::free(block); }

}  // namespace rtl
