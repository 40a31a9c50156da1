#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rtl/blocked_sequence.h"

namespace {

// Every step is checked against a plain vector.
template <size_t BlockSize>
void EditsKeepTheOrderOfAVector() {
    SCOPED_TRACE("blocks of " + std::to_string(BlockSize));
    rtl::BlockedSequence<int, BlockSize> sequence;
    std::vector<int> expected;
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        const size_t size = expected.size();
        const unsigned kind = random() % 8;
        if (kind < 2) {
            sequence.push_back(step);
            expected.push_back(step);
        } else if (kind == 7 && random() % 4 == 0) {
            // A run of rising values, long enough at times to fill blocks.
            const size_t count = random() % (random() % 5 == 0 ? 3 * BlockSize : 5);
            sequence.append_rising(step, count);
            for (size_t i = 0; i < count; ++i) expected.push_back(step + static_cast<int>(i));
        } else if (kind == 7 && random() % 3 == 0) {
            // Room reserved at the back, at times enough for a large block of
            // blocks: the appends, splits and erases after it take blocks
            // from it, give them back and take them again.
            sequence.reserve_back(random() % (40 * BlockSize));
        } else if (kind < 5) {
            const size_t at = random() % (size + 1);
            sequence.insert(at, step);
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), step);
        } else if (kind < 7 && size > 0) {
            const size_t at = random() % size;
            sequence.erase(at);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (size > 0 && random() % 20 == 0) {
            const size_t keep = random() % size;
            sequence.truncate(keep);
            expected.resize(keep);
        }
        ASSERT_EQ(sequence.size(), expected.size()) << "step " << step;
        // Forwards, backwards and at random, as the table reads its rows.
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(sequence[i], expected[i]) << "step " << step;
        for (size_t i = expected.size(); i-- > 0;) ASSERT_EQ(sequence[i], expected[i]) << "step " << step;
        if (!expected.empty()) {
            const size_t at = random() % expected.size();
            ASSERT_EQ(sequence[at], expected[at]) << "step " << step;
        }
    }
    sequence.clear();
    EXPECT_TRUE(sequence.empty());
    sequence.insert(0, 1);
    EXPECT_EQ(sequence[0], 1);
}

// Blocks of four values, so that a few dozen edits split, empty and drop
// blocks; and of 64, whose first block starts at 16 values and doubles
// (by appends and by inserts) before any block splits.
TEST(BlockedSequence, EditsAnywhereKeepTheOrderOfAVector) {
    EditsKeepTheOrderOfAVector<4>();
    EditsKeepTheOrderOfAVector<64>();
}

}  // namespace
