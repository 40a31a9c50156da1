// Reading a table in a range-for: table.Rows(), row.Get<T>(), and a table
// opened in one statement.
#include <gtest/gtest.h>

#include <functional>
#include <ranges>

#include "csvtable/csvtable.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::MessageOf;
using test::TableTest;

// Checked at compile time. An input range promises a single pass only, which suits rows that are
// steps of the table's one cursor: two loops over the same table at once would move each other's
// position.
static_assert(std::ranges::input_range<csvtable::CsvRowRange>);

// Fixture with two ready tables: one with a column of each type for the conversion tests, one with
// three short names for the tests of cursor, changes and row lifetime. Each helper writes the
// file, sets the field definition and only then opens the table.
class RowsTest : public TableTest {
protected:
    // Every column type, one row of values, one of empty cells, one whose
    // cells do not convert to their columns' types.
    void OpenTypedTable() {
        // The last row fails in a different way per type: letters after digits, a second decimal
        // point, a word for the truth column, a date in day-first order and stamps that are not
        // hexadecimal.
        WriteFile(
            "TEXT,INT,FLOAT,TRUTH,WHEN,STAMP,LOCAL\r\n"
            "\"a, b\",-7,1.5,1,2024-05-06 07:08:09,386D4380,386D4380\r\n"
            ",,,,,,\r\n"
            "x,12a,1.5.0,yes,06.05.2024,zz,zz\r\n");
        // The mark after each colon gives the column its type, and a name without one is text.
        // STAMP and LOCAL hold the same cells but differ in their mark, so the correction set
        // below shows in LOCAL alone.
        table->SetCsvFieldDef("TEXT,INT:%,FLOAT:&,TRUTH:!,WHEN:@,STAMP:#,LOCAL:-");
        // The correction is in seconds, so LOCAL reads one hour later than STAMP.
        table->SetTimeZoneCorrection(3600);
        table->OpenTable();
    }
    // Three rows of one text column.
    void OpenNames() {
        WriteFile("NAME\r\nAnn\r\nBob\r\nCy\r\n");
        table->SetCsvFieldDef("NAME");
        table->OpenTable();
    }
};

// Builds the expected date-time value; without a time it is midnight. The encoded result is
// dereferenced unchecked, so the arguments must form a real date and time.
double Day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *rtl::TryEncodeDateTime(year, month, day, hour, minute, second, 0);
}

TEST_F(RowsTest, GetReadsEachColumnAsItsTypeWithNoValueForEmptyAndUnconvertibleCells) {
    OpenTypedTable();
    // One row's reads, kept as optionals so that a missing value stays distinct from false, zero
    // or empty text. WHEN, INT and TRUTH are each read twice, as two different types.
    struct Read {
        std::optional<std::string> text;
        std::optional<std::int32_t> integer;
        std::optional<double> floating;
        std::optional<bool> truth;
        std::optional<db::DateTimeValue> when;
        std::optional<rtl::DateTimeParts> whenParts;
        std::optional<db::DateTimeValue> stamp, local;
        std::optional<std::string> integerText, truthText;
    };
    std::vector<Read> reads;
    for (const auto& row : table->Rows()) {
        // The values are copied into owned objects because they are checked after the loop has
        // moved on. "truth" in lower case also shows that a column is found whatever the case of
        // its name.
        reads.push_back({row.Get<std::string>("TEXT"), row.Get<std::int32_t>("INT"), row.Get<double>("FLOAT"),
                         row.Get<bool>("truth"), row.Get<db::DateTimeValue>("WHEN"),
                         row.Get<rtl::DateTimeParts>("WHEN"), row.Get<db::DateTimeValue>("STAMP"),
                         row.Get<db::DateTimeValue>("LOCAL"), row.Get<std::string>("INT"),
                         row.Get<std::string>("TRUTH")});
    }
    ASSERT_EQ(reads.size(), 3u);

    const Read& values = reads[0];
    EXPECT_EQ(values.text, "a, b");
    EXPECT_EQ(values.integer, -7);
    EXPECT_EQ(values.floating, 1.5);
    EXPECT_EQ(values.truth, true);
    EXPECT_EQ(values.when, db::DateTimeValue{Day(2024, 5, 6, 7, 8, 9)});
    ASSERT_TRUE(values.whenParts);
    EXPECT_EQ(values.whenParts->year, 2024);
    EXPECT_EQ(values.whenParts->second, 9);
    // 386D4380 in hexadecimal is 946684800 seconds after the start of 1970, which is 2000-01-01
    // 00:00:00. LOCAL adds the 3600 seconds of correction and gives 01:00:00.
    EXPECT_EQ(values.stamp, db::DateTimeValue{Day(2000, 1, 1)});
    EXPECT_EQ(values.local, db::DateTimeValue{Day(2000, 1, 1, 1)});
    // As text, a typed column gives its field's text.
    EXPECT_EQ(values.integerText, "-7");
    // The file holds "1" here, so the text comes from the converted value and not from the cell.
    EXPECT_EQ(values.truthText, "True");

    const Read& empty = reads[1];
    // Each operand tests whether a value is present, not what it is: a truth column that gave
    // false for an empty cell would fail here too.
    EXPECT_FALSE(empty.text || empty.integer || empty.floating || empty.truth || empty.when || empty.whenParts ||
                 empty.stamp || empty.local || empty.integerText || empty.truthText);

    // Cells that do not convert: no value, except where the column reads every
    // text (a truth column gives false, a # column the zero date).
    const Read& unconvertible = reads[2];
    EXPECT_EQ(unconvertible.text, "x");
    EXPECT_EQ(unconvertible.integer, std::nullopt);
    EXPECT_EQ(unconvertible.floating, std::nullopt);
    EXPECT_EQ(unconvertible.truth, false);
    EXPECT_EQ(unconvertible.when, std::nullopt);
    EXPECT_FALSE(unconvertible.whenParts);
    EXPECT_EQ(unconvertible.stamp, db::DateTimeValue{0.0});
    // The time zone correction is not added to the zero date: LOCAL gives 0.0 here, not one hour
    // past it.
    EXPECT_EQ(unconvertible.local, db::DateTimeValue{0.0});
    // The text of a typed column follows its conversion, so "12a" is not handed out as raw text.
    EXPECT_EQ(unconvertible.integerText, std::nullopt);
    EXPECT_EQ(unconvertible.truthText, "False");
}

TEST_F(RowsTest, ReadsByPlaceGiveWhatReadsByNameGiveForEveryFormOfCell) {
    // A read by place takes a plain cell where it lies, a typed one converted
    // from there (by the column's own conversion while no text is named
    // missing); quoted, padded, missing and absent cells are made by the
    // table. A read by name goes the field's way: both must agree.
    WriteFile(
        "T,S,I,L,F,B,D\r\n"
        "abc,abcdef,7,9000000000,2.5,True,2024-05-06\r\n"
        "\" q \",\"x\"\"yz\", 8 ,\"9\",NA,\"NA\",2024-05-06 07:08:09\r\n"
        "NA,NA,NA,NA,nan,F,bad\r\n"
        ",,,,,,\r\n"
        "short\r\n");
    // S is cut to three characters after its quotes are resolved: abcdef gives abc, and x"yz gives
    // x"y. L is read as 64 bits because 9000000000 is beyond the 32-bit limit of 2147483647.
    table->SetCsvFieldDef("T,S:$3,I:%,L:',F:&,B:!,D:@");
    const struct {
        std::vector<std::string> missing;
        const char* quotedNA;  // the truth column's "NA" read
    } settings[] = {{{"NA"}, "-"}, {{}, "false"}};
    // Both passes read the same file. Only the quoted "NA" in the truth column tells them apart:
    // no value while NA is named missing, otherwise a text that converts to false.
    for (const auto& setting : settings) {
        table->SetMissingValueTexts(setting.missing);
        table->OpenTable();
        std::vector<std::string> reads;
        for (const auto& row : table->Rows()) {
            // Texts are printed in quotes, so the bare dash of no value cannot be confused with a
            // cell that holds a dash.
            const auto show = [](const auto& value) { return value ? ::testing::PrintToString(*value) : "-"; };
            std::string line;
            for (const auto& [place, name] : {std::pair{0, "T"}, {1, "S"}}) {
                EXPECT_EQ(row.Get<std::string_view>(place), row.Get<std::string_view>(name)) << name;
                line += show(row.Get<std::string_view>(place)) + " ";
            }
            EXPECT_EQ(row.Get<std::int32_t>(2), row.Get<std::int32_t>("I"));
            EXPECT_EQ(row.Get<std::int64_t>(3), row.Get<std::int64_t>("L"));
            EXPECT_EQ(row.Get<double>(4), row.Get<double>("F"));
            EXPECT_EQ(row.Get<bool>(5), row.Get<bool>("B"));
            EXPECT_EQ(row.Get<db::DateTimeValue>(6), row.Get<db::DateTimeValue>("D"));
            // The parts are compared by presence only; the hour checked below then tells a real
            // conversion from a default one.
            EXPECT_EQ(row.Get<rtl::DateTimeParts>(6).has_value(), row.Get<rtl::DateTimeParts>("D").has_value());
            if (const auto parts = row.Get<rtl::DateTimeParts>(6)) {
                // Row numbers start at 0, so row 1 is the one with 07:08:09. The other row with a
                // valid date has no time and gives hour 0.
                EXPECT_EQ(parts->hour, row.RowNumber() == 1 ? 7 : 0);
            }
            line += show(row.Get<std::int32_t>(2)) + " " + show(row.Get<std::int64_t>(3)) + " " +
                    show(row.Get<double>(4)) + " " + show(row.Get<bool>(5)) + " " +
                    (row.Get<db::DateTimeValue>(6) ? "date" : "-");
            reads.push_back(line);
        }
        table->CloseTable();
        // Blanks around an unquoted number are dropped (" 8 " gives 8), while those inside quotes
        // belong to the text. In both passes the text columns keep "NA" as a value, and the cells
        // absent after "short" read like empty ones.
        EXPECT_EQ(reads, (std::vector<std::string>{
                             "\"abc\" \"abc\" 7 9000000000 2.5 true date",
                             "\" q \" \"x\\\"y\" 8 9 - " + std::string(setting.quotedNA) + " date",
                             "\"NA\" \"NA\" - - - false -",
                             "- - - - - - -",
                             "\"short\" - - - - - -",
                         }));
    }
}

TEST_F(RowsTest, ATextNamedMissingWhileTheTableIsOpenIsNoValueAtTheNextRead) {
    // A plain cell and a quoted one, read once before the setting changes.
    WriteFile("I,F,Q\r\n7,2.5,\"7\"\r\n");
    table->SetCsvFieldDef("I:%,F:&,Q:%");
    table->OpenTable();
    const csvtable::CsvRow& row = *table->Rows().begin();
    EXPECT_EQ(row.Get<std::int32_t>(0), 7);
    EXPECT_EQ(row.Get<std::int32_t>(2), 7);
    EXPECT_EQ(table->FieldByName("Q").FieldAsString(), "7");
    // The texts are matched against what the cell says, so naming 7 takes away the plain 7 and the
    // quoted one. The results read above must not be reused, neither by the row nor by the field.
    table->SetMissingValueTexts({"7", "2.5"});
    EXPECT_EQ(row.Get<std::int32_t>(0), std::nullopt);
    // F was not read before the change, so this covers a cell with no earlier result.
    EXPECT_EQ(row.Get<double>(1), std::nullopt);
    EXPECT_EQ(row.Get<std::int32_t>(2), std::nullopt);
    EXPECT_EQ(table->FieldByName("Q").FieldAsString(), "");
}

TEST_F(RowsTest, TextReadsTellAnEmptyValueFromNoValue) {
    // A quoted empty cell is as empty as an empty one; a text column of size
    // 0 reads every value as empty text, but a value all the same.
    WriteFile("A,B\r\nx,\"\"\r\n,y\r\n");
    table->SetCsvFieldDef("A:$0,B");
    table->OpenTable();
    std::vector<std::optional<std::string>> read;
    for (const auto& row : table->Rows()) {
        read.push_back(row.Get<std::string>("A"));
        read.push_back(row.Get<std::string>("B"));
    }
    // In reading order: x cut to size 0 is an empty text, the quoted empty B has no value, the
    // empty A has none either despite its size 0, and y is read as it stands.
    EXPECT_EQ(read, (std::vector<std::optional<std::string>>{"", std::nullopt, std::nullopt, "y"}));
}

TEST_F(RowsTest, GetOfATypeThatDoesNotFitTheColumnRaisesNamingBoth) {
    OpenTypedTable();
    // The first row holds valid values, such as -7 in INT, so the errors below come from the type
    // of the column and not from a cell that fails to convert.
    const csvtable::CsvRow& row = *table->Rows().begin();
    const struct {
        std::function<void()> get;
        const char* message;
    } cases[] = {
        {[&] { row.Get<double>("INT"); }, "Column INT holds Integer values, which cannot be read as double"},
        {[&] { row.Get<std::int32_t>("TEXT"); },
         "Column TEXT holds String values, which cannot be read as std::int32_t"},
        {[&] { row.Get<std::int32_t>("FLOAT"); },
         "Column FLOAT holds Float values, which cannot be read as std::int32_t"},
        {[&] { row.Get<bool>("INT"); }, "Column INT holds Integer values, which cannot be read as bool"},
        {[&] { row.Get<double>("WHEN"); }, "Column WHEN holds DateTime values, which cannot be read as double"},
        {[&] { row.Get<db::DateTimeValue>("FLOAT"); },
         "Column FLOAT holds Float values, which cannot be read as db::DateTimeValue"},
        {[&] { row.Get<rtl::DateTimeParts>(0); },
         "Column TEXT holds String values, which cannot be read as rtl::DateTimeParts"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>(c.get), Path() + ": " + c.message);
    }
    // A name that matches no column raises the general database error, without the file path that
    // the type errors carry.
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { row.Get<std::string>("NOTE"); }), "Field 'NOTE' not found");
    // The table has seven columns at places 0 to 6, so 7 is the first place past the end.
    EXPECT_THROW(row.Get<std::string>(7), db::EDatabaseError);
}

TEST_F(RowsTest, TheLoopMovesTheCursorAndBreakingOutLeavesItOnThatRow) {
    OpenNames();
    std::vector<std::string> names;
    for (const auto& row : table->Rows()) {
        EXPECT_EQ(table->RowNumber(), row.RowNumber());
        names.push_back(*row.Get<std::string>(0));
        // Leaving here skips the loop's next step, which is what would move the cursor on to Cy.
        if (*row.Get<std::string>("NAME") == "Bob") break;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(Field("NAME"), "Bob");

    // Each loop starts at the first row; after the last the table is at its end.
    int rows = 0;
    for (const auto& row : table->Rows()) EXPECT_EQ(row.RowNumber(), rows++);
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(table->AtEnd());
    // At its end the table has no further row to step to, yet its fields still read the last one.
    EXPECT_EQ(Field("NAME"), "Cy");
}

TEST_F(RowsTest, AnEmptyTableGivesNoRowAndAClosedOneRaises) {
    WriteFile("NAME\r\n");
    table->SetCsvFieldDef("NAME");
    // The whole expression is under test: it does not matter whether taking the range or its first
    // row raises.
    EXPECT_THROW(table->Rows().begin(), db::EDatabaseError);
    table->OpenTable();
    for (const auto& row : table->Rows()) ADD_FAILURE() << "row " << row.RowNumber();
}

// Each change is made at row 1 (Bob), so that there is a row before it to move to and one after it
// to step to. Where a change moves the cursor as a side effect, the case puts it back on row 1, so
// the reported reason must be the change itself.
TEST_F(RowsTest, ChangingTheTableInTheLoopRaisesAtTheNextUse) {
    const struct {
        const char* what;
        std::function<void(csvtable::TCsvDataSet&)> change;
        const char* why;
    } cases[] = {
        {"closed", [](auto& t) { t.CloseTable(); }, "the table was closed"},
        {"closed and opened again",
         [](auto& t) {
             t.CloseTable();
             t.OpenTable();
             t.MoveNext();  // the same row number as before
         },
         "rows were added or removed, or the table opened again"},
        {"a row appended",
         [](auto& t) {
             t.AppendRow();
             t.FieldByName("NAME").SetFieldAsString("Dee");
             t.PostRow();
             t.SetRowNumber(1);
         },
         "rows were added or removed, or the table opened again"},
        {"the row deleted", [](auto& t) { t.DeleteRow(); }, "rows were added or removed, or the table opened again"},
        {"a row added and another deleted",
         [](auto& t) {
             // One row more and one row less leave three rows, and the cursor returns to row 1.
             // Neither the count nor the row number gives the change away, so noticing it takes
             // more than comparing those two.
             t.InsertRow();
             t.FieldByName("NAME").SetFieldAsString("Dee");
             t.PostRow();
             t.SetRowNumber(0);
             t.DeleteRow();
             t.SetRowNumber(1);
         },
         "rows were added or removed, or the table opened again"},
        {"rows loaded from a list",
         [](auto& t) {
             rtl::TStringList lines;
             lines.Add("NAME");
             lines.Add("Eve");
             t.LoadRowsFromList(lines);
             t.SetRowNumber(1);
         },
         "rows were added or removed, or the table opened again"},
        {"an edit pending", [](auto& t) { t.EditRow(); }, "an edit or insert is pending (post or cancel it first)"},
        {"an insert pending", [](auto& t) { t.AppendRow(); }, "an edit or insert is pending (post or cancel it first)"},
        {"the cursor moved", [](auto& t) { t.MoveFirst(); }, "the cursor was moved to another row"},
        {"the cursor moved back one row", [](auto& t) { t.MovePrior(); }, "the cursor was moved to another row"},
    };
    // The row is read before the change (its texts made) and after it, by
    // name and by place (the read that takes the texts without a call); with
    // a window of three records the moves stay inside the window, where the
    // framework fetches nothing.
    for (const int window : {1, 3}) {
        // The first letter selects the read made after the change. With "none" the loop's own step
        // to the next row has to raise.
        for (const char* read : {"by name", "a view by place", "none: the next step"}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.what) + ", window " + std::to_string(window) + ", then a read " + read);
                // The case before may have left an edit or insert pending. It is cancelled and the
                // changed mark cleared before the close, so that the close has nothing to save;
                // OpenNames then writes the file afresh.
                if (table->Active()) table->CancelRow();
                table->SetChanged(false);
                table->CloseTable();
                table->SetBufferCount(window);
                OpenNames();
                int steps = 0;
                bool readGaveText = false;
                const std::string message = MessageOf<csvtable::ECsvDataSetError>([&] {
                    for (const auto& row : table->Rows()) {
                        ++steps;
                        if (row.RowNumber() != 1) continue;
                        EXPECT_EQ(row.Get<std::string_view>(0), "Bob");
                        c.change(*table);
                        if (read[0] == 'b') row.Get<std::string>("NAME");
                        if (read[0] == 'a') row.Get<std::string_view>(0);
                        // Reached after a read only if that read did not raise. Without this mark,
                        // a read that wrongly gave a text would go unnoticed, because the loop's
                        // next step would raise the same message.
                        readGaveText = read[0] != 'n';
                    }
                });
                // The message names the row the loop stood on, even where the cursor has since
                // moved to row 0.
                EXPECT_EQ(message, Path() + ": Row 1 of the loop over the rows cannot be read: " + c.why);
                EXPECT_FALSE(readGaveText) << "the read itself must raise";
                // Rows 0 and 1 were entered and no third: the loop must not go on after the
                // change.
                EXPECT_EQ(steps, 2);
            }
        }
    }
}

TEST_F(RowsTest, AViewReadAgainAfterTheRowChangedGivesTheNewText) {
    // Read, then changed in ways that keep the row current: posted in the
    // loop, a handler of reads given meanwhile, a cell replaced in the
    // current record.
    OpenNames();
    for (const auto& row : table->Rows()) {
        if (row.RowNumber() != 0) break;
        EXPECT_EQ(row.Get<std::string_view>(0), "Ann");
        table->EditRow();
        table->FieldByName("NAME").SetFieldAsString("Ann!");
        table->PostRow();
        // The view taken before the edit is not used again; a new read has to fetch the posted
        // text instead of the one made earlier.
        EXPECT_EQ(row.Get<std::string_view>(0), "Ann!");
        table->OnGetFieldData = [](csvtable::TCustomCsvDataSet&, int, void*, const std::string&, std::string& value) {
            value = "<" + value + ">";
        };
        // Setting the handler must also make the earlier text of this row outdated, or this read
        // would still give "Ann!".
        EXPECT_EQ(row.Get<std::string_view>(0), "<Ann!>");
        table->OnGetFieldData = nullptr;
        EXPECT_EQ(row.Get<std::string_view>(0), "<Ann!>") << "the handler's text became the cell's";
    }
}

TEST_F(RowsTest, TheRowMayBeChangedAndPostedInTheLoop) {
    OpenNames();
    for (const auto& row : table->Rows()) {
        // The name is copied before the edit starts, since the row itself cannot be read again
        // until the edit is posted.
        const std::string name = *row.Get<std::string>("NAME");
        table->EditRow();
        table->FieldByName("NAME").SetFieldAsString(name + "!");
        table->PostRow();
        // Posting keeps the same row current, so the loop's row stays usable and must agree with
        // the table's own field.
        EXPECT_EQ(row.Get<std::string>("NAME"), Field("NAME"));
    }
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"Ann!", "Bob!", "Cy!"}));
}

TEST_F(RowsTest, ATableOpensInOneStatementWithItsOptions) {
    WriteFile("Item;Unit price\r\npen;1,5\r\nink;\r\n", "prices.csv");
    {
        // No options: the first line names the columns, as text.
        csvtable::TCsvDataSet prices(Path("prices.csv"), {.separator = ';'});
        EXPECT_TRUE(prices.Active());
        EXPECT_EQ(prices.CsvFieldDef(), "");
        EXPECT_TRUE(prices.HasHeaderRow());
        std::vector<std::string> read;
        // The column is named by the header line, whose "Unit price" is found in lower case. As
        // text, "1,5" needs no decimal setting, and the empty cell of ink shows as a dash.
        for (const auto& row : prices.Rows()) read.push_back(row.Get<std::string>("unit price").value_or("-"));
        EXPECT_EQ(read, (std::vector<std::string>{"1,5", "-"}));
    }
    {
        // Stays in force to the end of the block, so it covers the read as well as the open: "1,5"
        // converts to 1.5 under it.
        const rtl::ScopedFormatSettings decimalComma({',', '.', ':'});
        // The field definition is split by the same semicolon as the file. Its PRICE differs from
        // the header's "Unit price", which is why the header check is turned off.
        csvtable::TCsvDataSet prices(
            Path("prices.csv"),
            {.fieldDef = "ITEM;PRICE:&", .separator = ';', .validateHeaderRow = false, .readOnly = true});
        EXPECT_EQ(prices.Rows().begin()->Get<double>("PRICE"), 1.5);
        EXPECT_TRUE(prices.ReadOnly());
    }
    // An open that fails makes no table.
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { csvtable::TCsvDataSet missing(Path("missing.csv")); }),
              Path("missing.csv") +
                  ": Field Definition Error. CsvFieldDef, FieldDefs, and file contents must match: CsvFieldDef is "
                  "empty and the file does not exist");
}

}  // namespace
