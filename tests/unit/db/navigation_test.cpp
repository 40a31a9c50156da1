// Navigation, the window of record buffers, row numbers and bookmarks.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

#include "tests/unit/db/memory_table_fixture.h"

namespace {

using test::MessageOf;

// The fixture opens five rows, r0 to r4, with the window size under test.
class Navigation : public test::WindowedTableTest {};

// Reaching r4 does not yet set AtEnd. It takes one more MoveNext, which finds no row, sets the
// flag and leaves r4 current; this is why each loop visits its last record and the name survives
// the loop. The walk back ends on r0 in the same way.
TEST_P(Navigation, WalksBothWaysAndStaysOnTheLastRecordItReached) {
    std::string walk;
    for (table->MoveFirst(); !table->AtEnd(); table->MoveNext()) walk += Name();
    EXPECT_EQ(walk, "r0r1r2r3r4");
    EXPECT_EQ(Name(), "r4");
    walk.clear();
    for (table->MoveLast(); !table->AtStart(); table->MovePrior()) walk += Name();
    EXPECT_EQ(walk, "r4r3r2r1r0");
    EXPECT_EQ(Name(), "r0");
    EXPECT_FALSE(table->AtEnd());
}

TEST_P(Navigation, RowNumbersCountFromZeroAndSettingOneMovesThere) {
    EXPECT_EQ(table->RecordCount(), 5);
    EXPECT_EQ(table->RowNumber(), 0);
    table->SetRowNumber(3);
    EXPECT_EQ(Name(), "r3");
    EXPECT_EQ(table->RowNumber(), 3);
    // Both numbers lie just outside 0 to 4, so SetRecNo returns before it touches the cursor.
    table->SetRowNumber(5);  // no such row: ignored
    table->SetRowNumber(-1);
    EXPECT_EQ(table->RowNumber(), 3);
    // The window is filled around the new record in both directions.
    table->MoveNext();
    EXPECT_EQ(Name(), "r4");
    table->MovePrior();
    table->MovePrior();
    EXPECT_EQ(Name(), "r2");
    EXPECT_EQ(table->RowNumber(), 2);
}

TEST_P(Navigation, ABookmarkLeadsBackToItsRecord) {
    table->SetRowNumber(1);
    const db::TBookmark second = table->GetBookmark();
    table->MoveLast();
    const db::TBookmark last = table->GetBookmark();
    table->GotoBookmark(second);
    EXPECT_EQ(Name(), "r1");
    // The jump starts from the last record, with AtEnd set by MoveLast, and must clear that flag.
    EXPECT_FALSE(table->AtStart());
    EXPECT_FALSE(table->AtEnd());
    // Steps to both sides show that the engine's cursor and the window were rebuilt around the
    // bookmarked record, not just the name shown.
    table->MovePrior();
    EXPECT_EQ(Name(), "r0");
    table->MoveNext();
    table->MoveNext();
    EXPECT_EQ(Name(), "r2");

    EXPECT_TRUE(table->BookmarkValid(second));
    EXPECT_TRUE(table->BookmarkValid(last));
    EXPECT_FALSE(table->BookmarkValid({}));
    EXPECT_EQ(table->CompareBookmarks(second, last), -1);
    EXPECT_EQ(table->CompareBookmarks(last, second), 1);
    EXPECT_EQ(table->CompareBookmarks(second, second), 0);
    EXPECT_EQ(table->CompareBookmarks({}, second), -1);  // a missing bookmark sorts first
}

// Sizes 1 to 3 make the window slide over the five rows, while 8 holds the whole table at once.
INSTANTIATE_TEST_SUITE_P(WindowSizes, Navigation, ::testing::Values(1, 2, 3, 8));

// Where a walk stands, worked out without any window: a position among the
// rows and the two end flags.
struct CursorModel {
    // With no rows the position means nothing (Last makes it -1) and only the flags count.
    int rows;
    int position = 0;
    bool atStart = true;
    bool atEnd = true;

    void First() {
        position = 0;
        atStart = true;
        atEnd = rows == 0;
    }
    void Last() {
        position = rows - 1;
        atEnd = true;
        atStart = rows == 0;
    }
    // The flag is set by the step that finds no row, not by arriving at the last one. With 2 rows,
    // the first Next goes to position 1 with atEnd false; the second stays at 1 and sets atEnd.
    // Either step clears atStart, even in a table of one row.
    void Next() {
        if (atEnd) return;
        if (position + 1 < rows) {
            ++position;
        } else {
            atEnd = true;
        }
        atStart = false;
    }
    void Prior() {
        if (atStart) return;
        if (position > 0) {
            --position;
        } else {
            atStart = true;
        }
        atEnd = false;
    }
    void GoTo(int row) {
        if (row < 0 || row >= rows) return;
        position = row;
        // A jump clears both flags even when it lands on an end row, so after GoTo(0) a Prior
        // still counts as a move: it keeps position 0 and sets atStart.
        atStart = atEnd = false;
    }
};

// Parameters: the window size and the number of rows.
class NavigationModel : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Makes the same random move on the table and on the model and compares them after each step, so a
// window that loses its place shows up at the first wrong move. The moves so far are printed on
// failure, as in "FNNG3".
TEST_P(NavigationModel, AnyWalkAgreesWithAWalkWithoutWindow) {
    const auto [window, rows] = GetParam();
    auto table = test::NewMemoryTable(rows);
    table->SetBufferCount(window);
    table->OpenTable();
    CursorModel model{rows};
    model.First();
    // A fixed seed repeats the same walk on each run, so a failure can be reproduced.
    std::mt19937 random(20240611);
    std::string moves;
    for (int step = 0; step < 400; ++step) {
        // Single steps get two cases out of seven in each direction, against one each for first,
        // last and a jump, so the walk also spends time inside the table.
        switch (random() % 7) {
            case 0:
                table->MoveFirst();
                model.First();
                moves += "F";
                break;
            case 1:
                table->MoveLast();
                model.Last();
                moves += "L";
                break;
            case 2:
            case 3:
                table->MoveNext();
                model.Next();
                moves += "N";
                break;
            case 4:
            case 5:
                table->MovePrior();
                model.Prior();
                moves += "P";
                break;
            default: {
                // Reaches one past either end: for 5 rows it gives -1 to 5, where -1 and 5 must be
                // ignored. Adding 2 also keeps the divisor above zero for an empty table.
                const int row = static_cast<int>(random() % static_cast<unsigned>(rows + 2)) - 1;
                table->SetRowNumber(row);
                model.GoTo(row);
                moves.append("G").append(std::to_string(row));
                break;
            }
        }
        ASSERT_EQ(table->AtEnd(), model.atEnd) << moves;
        ASSERT_EQ(table->AtStart(), model.atStart) << moves;
        ASSERT_EQ(table->IsEmpty(), rows == 0) << moves;
        // An empty table has no name or row number to compare; its flags were checked above.
        if (rows == 0) continue;
        ASSERT_EQ(test::NameOf(*table), test::RowName(model.position)) << moves;
        ASSERT_EQ(table->RowNumber(), model.position) << moves;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowsAndTables, NavigationModel,
                         ::testing::Combine(::testing::Values(1, 2, 3, 8), ::testing::Values(0, 1, 2, 5, 12)));

using MemoryTable = test::MemoryTableTest;

TEST_F(MemoryTable, TheWindowHoldsFetchedRecordsSoMovesWithinItAskTheEngineForNothing) {
    table->SetBufferCount(3);
    table->OpenTable();
    EXPECT_EQ(table->rowsFetched, 3);  // r0 to r2
    table->MoveNext();
    table->MoveNext();
    EXPECT_EQ(table->rowsFetched, 3);
    table->MoveNext();  // r3, past the far edge: r0 drops out
    EXPECT_EQ(Name(), "r3");
    EXPECT_EQ(table->rowsFetched, 4);
    // The window now holds r1 to r3, so two steps back stay inside it and fetch nothing.
    table->MovePrior();
    table->MovePrior();
    EXPECT_EQ(Name(), "r1");
    EXPECT_EQ(table->rowsFetched, 4);
    table->MovePrior();  // r0, past the near edge
    EXPECT_EQ(Name(), "r0");
    EXPECT_EQ(table->rowsFetched, 5);
}

TEST_F(MemoryTable, BufferCountIsAtLeastOneAndSetOnlyWhileClosed) {
    table->SetBufferCount(0);
    EXPECT_EQ(table->BufferCount(), 1);
    table->OpenTable();
    // The refused call must leave the count as it was, which the last check confirms.
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->SetBufferCount(4); }),
              "Cannot perform this operation on an open dataset");
    EXPECT_EQ(table->BufferCount(), 1);
}

TEST_F(MemoryTable, ScrollEventsSurroundEveryMoveThatHappens) {
    table->OpenTable();
    std::string events;
    table->BeforeScroll = [&](db::TDataSet&) { events += "<"; };
    // The name is read after the move, so each pair in the result shows the record arrived at.
    table->AfterScroll = [&](db::TDataSet& dataSet) { events += test::NameOf(dataSet) + ">"; };
    std::vector<db::TDataEvent> dataEvents;
    table->AddObserver([&](db::TDataEvent event, const db::TField*) { dataEvents.push_back(event); });
    table->MoveLast();
    table->MoveNext();  // already at the end: no move, no event
    table->MovePrior();
    table->MoveFirst();
    table->MovePrior();  // already at the start
    table->SetRowNumber(3);
    EXPECT_EQ(events, "<r4><r3><r0><r3>");
    // The four moves that happen give four notices: the single step back to r3 is a scroll, while
    // last, first and the jump to a row number report a changed dataset. The two refused steps add
    // none.
    const std::vector<db::TDataEvent> expected = {db::TDataEvent::deDataSetChange, db::TDataEvent::deDataSetScroll,
                                                  db::TDataEvent::deDataSetChange, db::TDataEvent::deDataSetChange};
    EXPECT_EQ(dataEvents, expected);
}

TEST_F(MemoryTable, AClosedDatasetRefusesToMoveAndShowsNoRecord) {
    table->OpenTable();
    table->MoveNext();
    table->CloseTable();
    EXPECT_TRUE(table->AtEnd());
    EXPECT_TRUE(table->AtStart());
    EXPECT_TRUE(table->IsEmpty());
    // Four zero bytes are the index of row 0, and the engine keeps its rows when closed, so the
    // answer must come from the dataset being closed and not from the range check.
    EXPECT_FALSE(table->BookmarkValid({0, 0, 0, 0}));
    // A named dataset puts its name in front of its error messages.
    table->SetName("Table1");
    const std::string closed = "Table1: Cannot perform this operation on a closed dataset";
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->MoveFirst(); }), closed);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->MoveNext(); }), closed);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->MovePrior(); }), closed);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->MoveLast(); }), closed);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->RowNumber(); }), closed);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->SetRowNumber(1); }), closed);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->GetBookmark(); }), closed);
}

TEST_F(MemoryTable, ABookmarkOfARecordThatIsGoneIsNoLongerValid) {
    table->OpenTable();
    table->MoveLast();
    const db::TBookmark last = table->GetBookmark();
    // Four rows remain, so index 4 is out of range and the record before the deleted one becomes
    // current.
    table->DeleteRow();
    EXPECT_FALSE(table->BookmarkValid(last));
    EXPECT_EQ(Name(), "r3");
    int scrolls = 0;
    // Attached after the deletion, so that only the call below can be counted.
    table->BeforeScroll = [&](db::TDataSet&) { ++scrolls; };
    table->GotoBookmark({});  // no bookmark: no move
    EXPECT_EQ(Name(), "r3");
    EXPECT_EQ(scrolls, 0);
}

// Opening finds nothing to fetch: both end flags are set together, the bookmark is empty, and a
// field reads as null instead of raising an error.
TEST(EmptyMemoryTable, HasNoRecordAndNoBookmark) {
    auto table = test::NewMemoryTable(0);
    table->OpenTable();
    EXPECT_TRUE(table->IsEmpty());
    EXPECT_TRUE(table->AtEnd());
    EXPECT_TRUE(table->AtStart());
    EXPECT_EQ(table->RecordCount(), 0);
    EXPECT_TRUE(table->GetBookmark().empty());
    EXPECT_TRUE(table->FieldByName("NAME").IsNull());
}

}  // namespace
