#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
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

// The count against a plain loop: texts of every byte the wanted one (where
// the per-lane counts of the sixteen-byte form would overflow past 255
// rounds) and of scattered hits, at lengths around each step and at
// unaligned starts.
TEST(ByteCount, CountsAsAPlainLoop) {
    for (const size_t size : {size_t{0}, size_t{7}, size_t{8}, size_t{15}, size_t{16}, size_t{17}, size_t{4079},
                              size_t{4080}, size_t{4081}, size_t{4096 * 3 + 5}}) {
        for (const size_t start : {size_t{0}, size_t{3}}) {
            for (const bool allHits : {true, false}) {
                std::string text(size + start, 'a');
                for (size_t i = 0; i < text.size(); ++i) {
                    if (allHits || i % 7 == 0 || i % 13 == 5) text[i] = ',';
                }
                const size_t expected =
                    static_cast<size_t>(std::count(text.begin() + static_cast<long>(start), text.end(), ','));
                EXPECT_EQ(rtl::CountByte(text.data() + start, size, ','), expected)
                    << "size " << size << ", start " << start << ", all " << allHits;
            }
        }
    }
}

}  // namespace
