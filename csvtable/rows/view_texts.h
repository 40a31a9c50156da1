#pragma once
// The texts that reading the current row's cells as views made (a quoted
// cell with doubled quotes, a value an event handler gave): kept until the
// row is left, so that every view read of the row stays valid until then.
//
// In a build with AddressSanitizer every view is such a copy, each in a
// block of its own that leaving the row frees: a view read after the row was
// left (the cursor moved, a value written) is then reported as a read of
// freed memory instead of giving another row's text.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "rtl/compiler.h"

namespace csvtable {

class CsvRowScratch {
public:
    // A copy of text that lives until Forget.
    std::string_view Keep(std::string_view text);
    // Room for a text of at most size bytes that lives until Forget, written
    // in place; Made gives the text once written, length bytes of the room.
    char* Room(size_t size);
    std::string_view Made(const char* room, size_t length) {
        used_ += length;
        return std::string_view(room, length);
    }
    // text itself, which lies in the row's buffer until the row is left; in
    // a build with AddressSanitizer a copy (Keep), so that a late read shows.
    std::string_view Lend(std::string_view text) { return kCopiesEveryView ? Keep(text) : text; }
    // The row is left: every text kept is gone. The first block stays for the
    // next row, but in a build with AddressSanitizer.
    void Forget();

#ifdef RTL_ADDRESS_SANITIZER
    static constexpr bool kCopiesEveryView = true;
#else
    static constexpr bool kCopiesEveryView = false;
#endif

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        size_t size;
    };
    std::vector<Block> blocks_;
    // Bytes used of the last block.
    size_t used_ = 0;
};

}  // namespace csvtable
