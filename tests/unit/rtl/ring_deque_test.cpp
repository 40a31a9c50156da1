#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "rtl/ring_deque.h"

namespace {

// Pushes and pops at both ends, clears and reads by index, against
// std::deque: across the ring's wrap and while it grows with values that
// wrap around its end.
TEST(RingDeque, BehavesAsADequeAtBothEnds) {
    std::mt19937 random(11);
    rtl::RingDeque<int> ring;
    std::deque<int> expected;
    for (int step = 0; step < 20000; ++step) {
        const unsigned what = random() % 100;
        if (what < 30) {
            ring.push_back(step);
            expected.push_back(step);
        } else if (what < 60) {
            ring.push_front(step);
            expected.push_front(step);
        } else if (what < 75 && !expected.empty()) {
            ring.pop_back();
            expected.pop_back();
        } else if (what < 90 && !expected.empty()) {
            ring.pop_front();
            expected.pop_front();
        } else if (what == 99) {
            ring.clear();
            expected.clear();
        }
        ASSERT_EQ(ring.size(), expected.size()) << "step " << step;
        ASSERT_EQ(ring.empty(), expected.empty());
        if (expected.empty()) continue;
        ASSERT_EQ(ring.front(), expected.front()) << "step " << step;
        ASSERT_EQ(ring.back(), expected.back()) << "step " << step;
        const size_t probe = random() % expected.size();
        ASSERT_EQ(ring[probe], expected[probe]) << "step " << step << ", index " << probe;
    }
}

}  // namespace
