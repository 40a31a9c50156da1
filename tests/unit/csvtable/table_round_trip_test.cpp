// Random tables, values and edits, saved and read again by a fresh table with
// the same settings: every value comes back, or its write was refused.
#include <gtest/gtest.h>

#include "tests/property/table_round_trip.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs round trips for seeds 1 to runs, in one folder: each run starts by
// removing the table's file, the only file that a run leaves there for the
// next to see.
void RunSeeds(int runs, test::RoundTripCases cases) {
    test::TempFolder folder;
    int completed = 0;
    for (uint32_t seed = 1; seed <= static_cast<uint32_t>(runs); ++seed) {
        test::SeededChoices choices(seed);
        const test::RoundTripResult result =
            test::RunTableRoundTrip(choices, rtl::DefaultFileSystem(), folder.Root(), cases);
        if (!result.failure.empty()) {
            // The seed leads the same way again, now with its steps logged.
            test::SeededChoices again(seed);
            const test::RoundTripResult logged =
                test::RunTableRoundTrip(again, rtl::DefaultFileSystem(), folder.Root(), cases, true);
            FAIL() << "seed " << seed << "\n" << logged.failure;
        }
        completed += result.completed ? 1 : 0;
    }
    // The property says something only for round trips that got as far as
    // reading their file again: most must.
    EXPECT_GT(completed, runs / 2);
}

TEST(TableRoundTrip, EveryValueReadsBackOrItsWriteIsRefused) { RunSeeds(400, {}); }

// The same from longer hand-written files now and then: their rows are
// found again from the row list's checkpoints, around inserts and deletes.
TEST(TableRoundTrip, LongFilesReadBackToo) { RunSeeds(100, {.longFiles = true}); }

// Files that begin with a byte order mark, values that begin with its bytes,
// and columns with types defined by a first line that is not matched.
TEST(TableRoundTrip, FirstLineVariantsReadBackToo) { RunSeeds(400, {.firstLineVariants = true}); }

// Records of several lines (QuotedLineBreaks) and files whose typed cells are
// checked as they open (ValidateCellValues): a file the table wrote opens.
TEST(TableRoundTrip, QuotedLineBreaksAndValidatedCellsReadBackToo) { RunSeeds(400, {.loaderSettings = true}); }

// Every combination of HasHeaderRow, ValidateHeaderRow, ExtendedHeaderInfo
// and an empty or set CsvFieldDef: without a header row nothing but rows is
// written.
TEST(TableRoundTrip, EveryCombinationOfTheFirstLineSettingsReadsBackToo) {
    RunSeeds(400, {.headerCombinations = true});
}

// The forms of files from other programs: 64-bit integer columns, names made
// of quotes, missing-value texts, raised limits, partial definitions and
// typed cells in quotes read back as the values they were written as.
TEST(TableRoundTrip, TheFormsOfFilesFromOtherProgramsReadBackToo) { RunSeeds(400, {.exportForms = true}); }

}  // namespace
