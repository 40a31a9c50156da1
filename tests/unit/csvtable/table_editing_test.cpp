/*
 * Takes a CSV table through inserting, editing, deleting and posting rows, and checks row order,
 * the current row, the change mark and the refusal of repeated keys. A row is started with
 * AppendRow, InsertRow or EditRow, filled through its fields, and ended by PostRow or CancelRow;
 * after a refused post the row is still being edited and has to be cancelled. The last test calls
 * the column comparisons directly on rows built outside the table.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "csvtable/format/record_cells.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using Rows = std::vector<std::string>;
using test::MessageOf;

class EditingTest : public test::TableTest {
protected:
    void OpenRows(const std::string& rows) {
        WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\n" + rows);
        table->OpenTable();
    }
    void SetName(const std::string& name) { table->FieldByName("APPLICATIONNAME").SetFieldAsString(name); }
    // The key error joins the path with " - " instead of ": " and ends in a blank; the comparison
    // is exact, so both count.
    std::string KeyError() { return Path() + " - Key is not unique "; }
};

TEST_F(EditingTest, NewRowsLandWhereTheyWereStarted) {
    OpenRows("r0,,\r\nr1,,\r\nr2,,\r\nr3,,\r\nr4,,\r\n");
    table->AppendRow();
    SetName("app Name");
    table->FieldByName("CLASSNAME").SetFieldAsString("class Name");
    table->PostRow();
    EXPECT_EQ(table->RowNumber(), 5);
    EXPECT_EQ(Field("APPLICATIONNAME"), "app Name");
    EXPECT_EQ(table->RowText(5), "app Name,class Name,");
    // The insert pushes r2 from row 2 to row 3, and the new row takes number 2 and stays current.
    table->SetRowNumber(2);
    table->InsertRow();
    SetName("new");
    table->PostRow();
    EXPECT_EQ(table->RowNumber(), 2);
    EXPECT_EQ(AllRows(), (Rows{"r0||", "r1||", "new||", "r2||", "r3||", "r4||", "app Name|class Name|"}));
    EXPECT_TRUE(table->Changed());
}

TEST_F(EditingTest, InsertingIntoAnEmptyTableMakesRowZero) {
    table->OpenTable();
    table->InsertRow();
    SetName("only");
    table->PostRow();
    EXPECT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(table->RowNumber(), 0);
}

TEST_F(EditingTest, DeletingMovesToTheNewLastRowAndAlwaysMarksAChange) {
    OpenRows("a,,\r\nb,,\r\n");
    table->MoveLast();
    // Row 1 was the last, so the cursor falls back to row 0, "a". Deleting that one too leaves no
    // row to stand on, and the table is at its end.
    table->DeleteRow();
    EXPECT_EQ(Field("APPLICATIONNAME"), "a");
    table->DeleteRow();
    EXPECT_EQ(table->RecordCount(), 0);
    EXPECT_TRUE(table->AtEnd());
    EXPECT_TRUE(table->Changed());
}

TEST_F(EditingTest, CancellingKeepsTheRowButNotTheChangeMark) {
    OpenRows("a,b,c\r\n");
    table->EditRow();
    SetName("changed");
    table->CancelRow();
    EXPECT_EQ(AllRows(), Rows{"a|b|c"});
    // Changed stays true although the edit was cancelled, so the file is compared after the close
    // to show that its contents are still the same.
    EXPECT_TRUE(table->Changed());
    table->CloseTable();
    EXPECT_EQ(ReadFile(), "APPLICATIONNAME,CLASSNAME,MUTEX\r\na,b,c\r\n");
}

TEST_F(EditingTest, AReadOnlyTableRefusesTheEditCycleButNotAddingARecord) {
    OpenRows("a,,\r\n");
    table->SetReadOnly(true);
    EXPECT_THROW(table->AppendRow(), db::EDatabaseError);
    EXPECT_THROW(table->EditRow(), db::EDatabaseError);
    EXPECT_THROW(table->DeleteRow(), db::EDatabaseError);
    // AddRecord does not pass through the read-only check of the edit cycle. Given no values it
    // adds a row of three empty cells, hence the two separators.
    table->AddRecord(nullptr, true);
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(table->RowText(1), ",,");
    EXPECT_TRUE(table->Changed());
}

TEST_F(EditingTest, UniqueKeysRefuseARepeatedKeyExceptAtTheEnd) {
    table->SetCsvUniqueKeys(true);
    table->SetCsvKeyDef("APPLICATIONNAME");
    OpenRows("a,,\r\nb,,\r\n");
    table->AppendRow();
    SetName("a");
    table->PostRow();  // appended at the end: no check
    EXPECT_EQ(table->RecordCount(), 3);

    table->SetRowNumber(1);
    table->InsertRow();
    SetName("b");
    EXPECT_EQ(MessageOf<csvtable::ECsvKeyError>([&] { table->PostRow(); }), KeyError());
    // The insert is still open after the refusal, so CancelRow is needed before moving to another
    // row.
    EXPECT_EQ(table->State(), db::TDataSetState::dsInsert);  // a refused post changes nothing
    table->CancelRow();

    table->SetRowNumber(1);
    table->EditRow();
    SetName("a");
    EXPECT_EQ(MessageOf<csvtable::ECsvKeyError>([&] { table->PostRow(); }), KeyError());
    table->CancelRow();
    EXPECT_EQ(table->RecordCount(), 3);
}

// A post is refused when the first row with the same key is a different row. Row 1 finds row 0 and
// fails; row 0 finds itself and passes, even though row 1 repeats its key.
TEST_F(EditingTest, OfTwoRowsWithOneKeyOnlyTheFirstCanBePosted) {
    table->SetCsvUniqueKeys(true);
    table->SetCsvKeyDef("CLASSNAME");
    OpenRows("a,k,\r\nb,k,\r\n");
    table->MoveLast();
    table->EditRow();
    EXPECT_THROW(table->PostRow(), csvtable::ECsvKeyError);
    table->CancelRow();
    table->MoveFirst();
    table->EditRow();
    EXPECT_NO_THROW(table->PostRow());
}

// With no key columns there is nothing to tell rows apart, so the first row matches any other.
// Only row 0 itself and a row appended at the end, which is not checked, can be posted.
TEST_F(EditingTest, UniqueKeysWithoutKeyColumnsMatchTheFirstRow) {
    table->SetCsvUniqueKeys(true);
    OpenRows("a,,\r\nb,,\r\n");
    table->MoveLast();
    table->EditRow();
    EXPECT_THROW(table->PostRow(), csvtable::ECsvKeyError);
    table->CancelRow();
    table->InsertRow();
    EXPECT_THROW(table->PostRow(), csvtable::ECsvKeyError);
    table->CancelRow();
    table->AppendRow();
    EXPECT_NO_THROW(table->PostRow());
    table->MoveFirst();
    table->EditRow();
    EXPECT_NO_THROW(table->PostRow());
}

// Two rows in a record buffer's form, for the comparisons.
csvtable::TCsvRowRecord Row(const std::string& line) {
    csvtable::TCsvRowRecord record;
    // Cleared first so that no part of the record the split leaves unwritten holds stray bytes.
    std::memset(&record, 0, sizeof record);
    csvtable::SplitCsvLine(line, ',', record, true, false);
    return record;
}

TEST_F(EditingTest, ComparingColumnTexts) {
    table->SetCsvFieldDef("T,N:&");
    WriteFile("T,N\r\n");
    table->OpenTable();
    const auto& text = table->Columns()[0];
    const auto& number = table->Columns()[1];
    EXPECT_LT(table->CompareColumnText(text, Row("Abc"), Row("abc")), 0);
    EXPECT_LT(table->CompareColumnText(text, Row("ab"), Row("abc")), 0);
    // 0xE4 is 228 and 'z' is 122; as signed chars the first would be -28 and sort before it.
    EXPECT_GT(table->CompareColumnText(text, Row("\xe4"), Row("z")), 0);  // bytes compare unsigned
    // The leading comma leaves T empty and puts the number in N. Numbers compare with a tolerance:
    // a difference of 0.01 is equal, one of 0.03 is not. A cell that is no number compares equal
    // to an empty one.
    EXPECT_EQ(table->CompareColumnText(number, Row(",1.00"), Row(",1.01")), 0);
    EXPECT_LT(table->CompareColumnText(number, Row(",1"), Row(",1.03")), 0);
    EXPECT_EQ(table->CompareColumnText(number, Row(",abc"), Row(",")), 0);
    table->SetCaseInsensitive(true);
    EXPECT_EQ(table->CompareColumnText(text, Row("Abc"), Row("abc")), 0);

    csvtable::TArrayOfPCsvColumn both{&table->Columns()[0], &table->Columns()[1]};
    const auto left = Row("a,2");
    const auto right = Row("a,1");
    // T ties on "a", so N decides with 2 against 1. The flag belonging to a column gives its
    // direction, and false reverses the sign.
    EXPECT_GT(table->InternalCompare(both, 2, {true, true}, &left, &right), 0);
    EXPECT_LT(table->InternalCompare(both, 2, {true, false}, &left, &right), 0);
    // Comparing zero columns yields a tie, in line with how unique keys behave when no key columns
    // are set.
    EXPECT_EQ(table->InternalCompare(both, 0, {}, &left, &right), 0);
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->InternalCompare(both, 1, {true}, &left, nullptr); }),
              Path() + ": InternalCompare. Nil value detected");
    // Two columns need two direction flags; a shorter list fails an assertion.
    EXPECT_THROW(table->InternalCompare(both, 2, {true}, &left, &right), rtl::EAssertionFailed);
    EXPECT_EQ(table->FindKeyRow(left), -1);  // no rows
}

}  // namespace
