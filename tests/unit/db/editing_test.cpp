// The edit cycle: new records, editing, posting, cancelling, deleting, and
// the events around each step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/integer_field.h"
#include "tests/unit/db/memory_table_fixture.h"

namespace {

using test::MessageOf;
using test::Rows;

// Needs a dataset in edit or insert state; in browse state the field raises EDatabaseError, which
// a test below checks.
void WriteName(db::TDataSet& table, const std::string& name) { table.FieldByName("NAME").SetFieldAsString(name); }

// The framework fetches ahead to fill its window, which leaves the engine's
// cursor away from the current record: every step must put it back first.
class Editing : public test::WindowedTableTest {};

TEST_P(Editing, AnAppendedRecordIsPostedAfterTheLastAndBecomesCurrent) {
    table->AppendRow();
    EXPECT_EQ(table->State(), db::TDataSetState::dsInsert);
    EXPECT_TRUE(table->FieldByName("NAME").IsNull());  // a new record starts empty
    WriteName(*table, "new");
    table->PostRow();
    EXPECT_EQ(table->State(), db::TDataSetState::dsBrowse);
    // Stored rows read as NAME, a bar, then NUMBER. NUMBER was not written, so it stays null and
    // nothing follows the bar.
    EXPECT_EQ(table->StoredRows(), (Rows{"r0|0", "r1|1", "r2|2", "r3|3", "r4|4", "new|"}));
    EXPECT_EQ(Name(), "new");
    // Row numbers start at 0, so the sixth row is 5.
    EXPECT_EQ(table->RowNumber(), 5);
    // Stepping back checks that the records around the new one are still in order after the post.
    table->MovePrior();
    EXPECT_EQ(Name(), "r4");
}

TEST_P(Editing, AnInsertedRecordIsPostedBeforeTheCurrentOne) {
    table->MoveNext();
    table->MoveNext();
    table->InsertRow();
    WriteName(*table, "new");
    table->PostRow();
    EXPECT_EQ(table->StoredRows(), (Rows{"r0|0", "r1|1", "new|", "r2|2", "r3|3", "r4|4"}));
    EXPECT_EQ(Name(), "new");
    // The new record takes the place of r2, which moves down to row 3 and is therefore what the
    // next move shows.
    EXPECT_EQ(table->RowNumber(), 2);
    table->MoveNext();
    EXPECT_EQ(Name(), "r2");
}

TEST_P(Editing, AnEditedRecordReplacesTheCurrentOneOnly) {
    table->MoveNext();
    table->EditRow();
    EXPECT_EQ(table->State(), db::TDataSetState::dsEdit);
    EXPECT_EQ(Name(), "r1");  // the edit starts from the record as it is
    WriteName(*table, "changed");
    // SetAsInteger belongs to the integer field class, so the cast is needed; with a field of
    // another class it would throw std::bad_cast.
    dynamic_cast<db::TIntegerField&>(table->FieldByName("NUMBER")).SetAsInteger(-7);
    table->PostRow();
    EXPECT_EQ(table->StoredRows(), (Rows{"r0|0", "changed|-7", "r2|2", "r3|3", "r4|4"}));
    EXPECT_EQ(Name(), "changed");
    EXPECT_EQ(table->RowNumber(), 1);
}

TEST_P(Editing, CancelLeavesTheRowsAsTheyWereAndShowsTheRecordAgain) {
    table->MoveNext();
    table->EditRow();
    WriteName(*table, "changed");
    table->CancelRow();
    EXPECT_EQ(table->State(), db::TDataSetState::dsBrowse);
    EXPECT_EQ(Name(), "r1");
    // The second round cancels an insert, which has to bring back r1, the record that was current
    // when the insert began.
    table->InsertRow();
    WriteName(*table, "new");
    table->CancelRow();
    EXPECT_EQ(Name(), "r1");
    EXPECT_EQ(table->StoredRows(), (Rows{"r0|0", "r1|1", "r2|2", "r3|3", "r4|4"}));
    // The entry comes from InsertRow preparing its empty record; EditRow adds none of its own.
    EXPECT_EQ(table->log, (Rows{"init"}));  // nothing was posted
}

TEST_P(Editing, DeletingTheCurrentRecordShowsTheNextOrElseTheNewLast) {
    table->MoveNext();
    table->MoveNext();
    table->DeleteRow();
    EXPECT_EQ(Name(), "r3");
    table->MoveLast();
    // Nothing follows r4, so the record before it becomes current.
    table->DeleteRow();
    EXPECT_EQ(Name(), "r3");
    EXPECT_EQ(table->StoredRows(), (Rows{"r0|0", "r1|1", "r3|3"}));
    // The numbers are rows at the time of each deletion: r4 started at row 4 but had moved up to
    // row 3 once r2 was gone.
    EXPECT_EQ(table->log, (Rows{"delete@2", "delete@3"}));
    // Three rows are left, so this empties the table and the next deletion has nothing to work on.
    for (int i = 0; i < 3; ++i) table->DeleteRow();
    EXPECT_TRUE(table->IsEmpty());
    EXPECT_TRUE(table->AtEnd());
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->DeleteRow(); }),
              "Cannot perform this operation on an empty dataset");
}

TEST_P(Editing, MovingOffARecordPostsItWhenAFieldWasWrittenAndCancelsItOtherwise) {
    table->EditRow();
    WriteName(*table, "changed");
    table->MoveNext();
    EXPECT_EQ(Name(), "r1");
    // This edit writes nothing, so the move cancels it and leaves no post in the log. The append
    // that follows is dropped in the same way, leaving just its "init".
    table->EditRow();
    table->MoveNext();
    table->AppendRow();
    table->MoveFirst();
    EXPECT_EQ(table->StoredRows(), (Rows{"changed|0", "r1|1", "r2|2", "r3|3", "r4|4"}));
    EXPECT_EQ(table->log, (Rows{"post@0", "init"}));
}

TEST_P(Editing, AddRecordAddsAWholeRecordWithoutAnEditState) {
    table->MoveNext();
    // With no buffer given the record is empty. The second argument chooses the place: false
    // inserts at the current row, here 1, and true adds after the last.
    table->AddRecord(nullptr, false);
    EXPECT_EQ(table->State(), db::TDataSetState::dsBrowse);
    EXPECT_TRUE(table->FieldByName("NAME").IsNull());  // the new, empty record is current
    EXPECT_EQ(table->RowNumber(), 1);
    table->AddRecord(nullptr, true);
    EXPECT_EQ(table->RowNumber(), 6);
    // A bare bar is a record with both fields null.
    EXPECT_EQ(table->StoredRows(), (Rows{"r0|0", "|", "r1|1", "r2|2", "r3|3", "r4|4", "|"}));
}

// Sizes 1 to 3 are smaller than the five rows, so the window has to scroll; with 8 the whole table
// fits. Each test runs with both kinds.
INSTANTIATE_TEST_SUITE_P(WindowSizes, Editing, ::testing::Values(1, 2, 3, 8));

using MemoryTable = test::MemoryTableTest;

TEST(EmptyMemoryTable, InsertingMakesTheFirstRecordAndEditingInserts) {
    auto table = test::NewMemoryTable(0);
    table->OpenTable();
    table->EditRow();  // nothing to edit: a new record instead
    EXPECT_EQ(table->State(), db::TDataSetState::dsInsert);
    WriteName(*table, "first");
    table->PostRow();
    EXPECT_EQ(table->StoredRows(), (Rows{"first|"}));
    EXPECT_EQ(test::NameOf(*table), "first");
    EXPECT_EQ(table->RowNumber(), 0);
}

TEST_F(MemoryTable, DeleteWhileInsertingDropsTheNewRecord) {
    table->OpenTable();
    table->AppendRow();
    // In insert state there is no stored row to remove, so the pending record is dropped and the
    // count stays at 5.
    table->DeleteRow();
    EXPECT_EQ(table->State(), db::TDataSetState::dsBrowse);
    EXPECT_EQ(table->RecordCount(), 5);
}

TEST_F(MemoryTable, AReadOnlyDatasetRefusesEveryChange) {
    table->OpenTable();
    // Set after the open, so the refusals must come from a check made at each operation.
    table->readOnly = true;
    const std::string refused = "Cannot modify a read-only dataset";
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->AppendRow(); }), refused);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->InsertRow(); }), refused);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->EditRow(); }), refused);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->DeleteRow(); }), refused);
    EXPECT_EQ(table->State(), db::TDataSetState::dsBrowse);
    EXPECT_FALSE(table->CanModify());
    // The log would hold "init" if a new record had been prepared before the refusal.
    EXPECT_TRUE(table->log.empty());
}

TEST_F(MemoryTable, ValuesArePostedAndWrittenOnlyWhileEditing) {
    table->OpenTable();
    const std::string notEditing = "Dataset not in edit or insert mode";
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->PostRow(); }), notEditing);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { WriteName(*table, "x"); }), notEditing);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->FieldByName("NAME").Clear(); }), notEditing);
    // The handlers are attached just before the cancel, so an empty log shows that neither cancel
    // event fired.
    test::LogEvents(*table);
    table->CancelRow();  // nothing to cancel: no event
    EXPECT_TRUE(table->log.empty());
    EXPECT_EQ(table->StoredRows().front(), "r0|0");
}

// What the operation prepares, does, and the events and engine steps it
// logs, in order, each event with the state it sees.
struct EventCase {
    const char* name;
    std::function<void(db::TDataSet&)> prepare;
    std::function<void(db::TDataSet&)> operation;
    Rows log;
};

TEST(EditEvents, ComeInOrderAroundTheEnginesSteps) {
    // Setting the row directly puts each case on r2, away from both ends, so a logged row of 2 is
    // known to be the current record.
    const auto onRow2 = [](db::TDataSet& t) { t.SetRowNumber(2); };
    const auto editing = [](db::TDataSet& t) {
        t.SetRowNumber(2);
        t.EditRow();
    };
    // A "Before" event sees the state being left and an "After" event the state reached, with the
    // engine's step logged between them. AddRecord logs its engine step alone and fires none of
    // these events.
    const EventCase cases[] = {
        {"append",
         onRow2,
         [](db::TDataSet& t) { t.AppendRow(); },
         {"BeforeInsert:browse", "BeforeScroll:browse", "init", "AfterInsert:insert", "AfterScroll:insert"}},
        {"insert",
         onRow2,
         [](db::TDataSet& t) { t.InsertRow(); },
         {"BeforeInsert:browse", "BeforeScroll:browse", "init", "AfterInsert:insert", "AfterScroll:insert"}},
        {"edit", onRow2, [](db::TDataSet& t) { t.EditRow(); }, {"BeforeEdit:browse", "AfterEdit:edit"}},
        {"post an edit",
         editing,
         [](db::TDataSet& t) { t.PostRow(); },
         {"BeforePost:edit", "post@2", "AfterPost:browse"}},
        {"post an append",
         [](db::TDataSet& t) {
             // Starting from the first row shows that an append does not depend on the current
             // one: with five rows stored it is posted at 5.
             t.MoveFirst();
             t.AppendRow();
         },
         [](db::TDataSet& t) { t.PostRow(); },
         {"BeforePost:insert", "post@5", "AfterPost:browse"}},
        {"cancel", editing, [](db::TDataSet& t) { t.CancelRow(); }, {"BeforeCancel:edit", "AfterCancel:browse"}},
        {"delete",
         onRow2,
         [](db::TDataSet& t) { t.DeleteRow(); },
         {"BeforeDelete:browse", "BeforeScroll:browse", "delete@2", "AfterDelete:browse", "AfterScroll:browse"}},
        {"move off a changed record",
         editing,
         [](db::TDataSet& t) {
             // Without a written field the move would cancel the edit, and no post events would
             // appear.
             WriteName(t, "changed");
             t.MoveNext();
         },
         {"BeforePost:edit", "post@2", "AfterPost:browse", "BeforeScroll:browse", "AfterScroll:browse"}},
        {"add a record", onRow2, [](db::TDataSet& t) { t.AddRecord(nullptr, false); }, {"add@2"}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own table, as several of them change the rows.
        auto fresh = test::NewMemoryTable();
        fresh->OpenTable();
        test::LogEvents(*fresh);
        c.prepare(*fresh);
        // The preparation fires events too, through the handlers attached above, and they must not
        // count towards the expected log.
        fresh->log.clear();
        c.operation(*fresh);
        EXPECT_EQ(fresh->log, c.log);
    }
}

}  // namespace
