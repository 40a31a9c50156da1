#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "rtl/byte_search.h"

namespace {

size_t WordByWord(const std::vector<uint16_t>& words, size_t count, uint16_t value) {
    size_t i = 0;
    while (i < count && words[i] != value) ++i;
    return i;
}

// Both forms of the search against a plain loop: the wanted word at every
// place of arrays that are not a multiple of the step long, with words in
// front that differ from it in one bit or are one below it (a borrow of the
// portable form that could mark a lane too early), and counts that end
// before it.
TEST(WordSearch, FindsTheFirstEqualWordAsAPlainLoop) {
    for (const uint16_t value : {uint16_t{0xFFFF}, uint16_t{0}, uint16_t{1}, uint16_t{0x8000}, uint16_t{0x1234}}) {
        for (size_t size = 0; size <= 27; ++size) {
            for (size_t at = 0; at <= size; ++at) {
                std::vector<uint16_t> words(size + 1);
                for (size_t i = 0; i < words.size(); ++i) {
                    words[i] = static_cast<uint16_t>(i % 2 ? value ^ 0x0100 : value - 1);
                }
                if (at < size) words[at] = value;
                if (at + 2 < size) words[at + 2] = value;  // a later one is not the first
                for (const size_t count : {size, at, at / 2}) {
                    const size_t expected = WordByWord(words, count, value);
                    EXPECT_EQ(rtl::FindWord16(words.data(), count, value), expected)
                        << "value " << value << ", size " << size << ", at " << at << ", count " << count;
                    EXPECT_EQ(rtl::byte_search_detail::FindWord16Portable(words.data(), count, value), expected)
                        << "value " << value << ", size " << size << ", at " << at << ", count " << count;
                }
            }
        }
    }
}

}  // namespace
