// Random tables, values and edits, saved and read again by a fresh table with
// the same settings: every value comes back, or its write was refused.
#include <gtest/gtest.h>

#include "tests/property/table_round_trip.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(TableRoundTrip, EveryValueReadsBackOrItsWriteIsRefused) {
    constexpr int kRuns = 400;
    int completed = 0;
    for (uint32_t seed = 1; seed <= kRuns; ++seed) {
        test::TempFolder folder;
        test::SeededChoices choices(seed);
        const test::RoundTripResult result = test::RunTableRoundTrip(choices, rtl::DefaultFileSystem(), folder.Root());
        ASSERT_EQ(result.failure, "") << "seed " << seed;
        completed += result.completed ? 1 : 0;
    }
    // The property says something only for round trips that got as far as
    // reading their file again: most must.
    EXPECT_GT(completed, kRuns / 2);
}

// The same from longer hand-written files now and then: their rows are
// found again from the row list's checkpoints, around inserts and deletes.
TEST(TableRoundTrip, LongFilesReadBackToo) {
    constexpr int kRuns = 100;
    int completed = 0;
    for (uint32_t seed = 1; seed <= kRuns; ++seed) {
        test::TempFolder folder;
        test::SeededChoices choices(seed);
        const test::RoundTripResult result =
            test::RunTableRoundTrip(choices, rtl::DefaultFileSystem(), folder.Root(), true);
        ASSERT_EQ(result.failure, "") << "seed " << seed;
        completed += result.completed ? 1 : 0;
    }
    EXPECT_GT(completed, kRuns / 2);
}

}  // namespace
