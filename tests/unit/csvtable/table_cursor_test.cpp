/*
 * Moves the cursor over five rows named r0 to r4 and checks which record is current after each
 * step. The base fixture writes the file but leaves the table closed, so that tests can hook
 * events or look at a closed table first; the windowed fixture sets the buffer count and then
 * opens. Walks, row numbers and bookmarks run once for each window size, while events and the
 * closed table are tested once.
 */
#include <gtest/gtest.h>

#include "tests/unit/csvtable/table_fixture.h"

namespace {

class CursorTest : public test::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\nr0,,\r\nr1,,\r\nr2,,\r\nr3,,\r\nr4,,\r\n");
    }
    std::string Name() { return Field("APPLICATIONNAME"); }
};

// The framework keeps a window of records and fetches ahead to fill it; the
// results must not depend on its size.
class WindowedCursorTest : public CursorTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        CursorTest::SetUp();
        // Set before the open, so that the first fetches already fill a window of this size.
        table->SetBufferCount(GetParam());
        table->OpenTable();
    }
};

TEST_P(WindowedCursorTest, WalksForwardAndBackward) {
    std::string walk;
    for (table->MoveFirst(); !table->AtEnd(); table->MoveNext()) walk += Name();
    EXPECT_EQ(walk, "r0r1r2r3r4");
    EXPECT_EQ(Name(), "r4");  // the last record stays current at the end
    walk.clear();
    // AtStart turns true when a move back from r0 finds nothing, not on reaching r0, so r0 is
    // still added to the walk.
    for (table->MoveLast(); !table->AtStart(); table->MovePrior()) walk += Name();
    EXPECT_EQ(walk, "r4r3r2r1r0");
    // The walk back left r0 current, so two moves lead to r2.
    table->MoveNext();
    table->MoveNext();
    EXPECT_EQ(Name(), "r2");
    EXPECT_EQ(table->RowNumber(), 2);
}

TEST_P(WindowedCursorTest, RowNumbers) {
    table->MoveFirst();
    EXPECT_EQ(table->RowNumber(), 0);
    table->SetRowNumber(3);
    EXPECT_EQ(Name(), "r3");
    EXPECT_EQ(table->RowNumber(), 3);
    table->SetRowNumber(5);  // the row count: ignored
    // Row numbers outside 0 to 4 leave the cursor where it was, without an error.
    table->SetRowNumber(-1);
    EXPECT_EQ(table->RowNumber(), 3);
    table->MoveNext();
    EXPECT_EQ(Name(), "r4");
}

TEST_P(WindowedCursorTest, Bookmarks) {
    table->SetRowNumber(1);
    const db::TBookmark second = table->GetBookmark();
    table->MoveLast();
    const db::TBookmark last = table->GetBookmark();
    EXPECT_TRUE(table->BookmarkValid(second));
    EXPECT_EQ(table->CompareBookmarks(second, last), -1);
    EXPECT_EQ(table->CompareBookmarks(last, second), 1);
    // An empty bookmark sorts before a real one, though it is not valid to go to.
    EXPECT_EQ(table->CompareBookmarks({}, second), -1);
    EXPECT_EQ(table->CompareBookmarks(second, second), 0);
    table->GotoBookmark(second);
    EXPECT_EQ(Name(), "r1");
    table->MoveNext();
    EXPECT_EQ(Name(), "r2");
    EXPECT_FALSE(table->BookmarkValid({}));
}

// One record at a time, fewer than the five rows, and more than there are.
INSTANTIATE_TEST_SUITE_P(WindowSizes, WindowedCursorTest, ::testing::Values(1, 3, 8));

TEST_F(CursorTest, ScrollEventsSurroundEachMove) {
    std::string events;
    table->BeforeScroll = [&](db::TDataSet&) { events += "<"; };
    // The name is read after the move, so the text shows where the cursor landed.
    table->AfterScroll = [&](db::TDataSet& dataSet) {
        events += dynamic_cast<csvtable::TCsvDataSet&>(dataSet).FieldByName("APPLICATIONNAME").FieldAsString() + ">";
    };
    table->BeforeOpen = [&](db::TDataSet&) { events += "open("; };
    table->AfterOpen = [&](db::TDataSet&) { events += ")"; };
    table->OpenTable();
    table->MoveNext();
    table->MoveLast();
    // Opening makes the first row current without a scroll event, so no "<" stands between the
    // brackets or before "<r1>".
    EXPECT_EQ(events, "open()<r1><r4>");
}

// AtEnd is true on a closed table, so a loop that tests it first does nothing; asking for a
// position or moving is an error.
TEST_F(CursorTest, ClosedTableAnswers) {
    EXPECT_TRUE(table->AtEnd());
    EXPECT_EQ(table->RecordCount(), 0);
    EXPECT_THROW(table->RowNumber(), db::EDatabaseError);
    EXPECT_THROW(table->MoveNext(), db::EDatabaseError);
}

}  // namespace
