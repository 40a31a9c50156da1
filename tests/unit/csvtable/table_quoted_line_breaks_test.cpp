// QuotedLineBreaks: a line break inside quotes belongs to the cell, so the
// file is read as records, not lines; such cells are written back quoted with
// their breaks and read back the same; the limits hold per record; errors
// name the lines an editor shows. Off, the same files read as they always
// have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/lines.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using Rows = std::vector<std::string>;
using test::MessageOf;

// Open rewrites the table's file for each case, so cases in a test share nothing but the table
// object and its settings. The field definition set in SetUp outlasts every Open; a test that
// needs other columns sets its own before the first Open.
class QuotedLineBreaksTest : public test::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        table->SetCsvFieldDef("A,B");
    }
    // Opens the file with the setting as given; the rows, or the error.
    Rows Open(const std::string& content, bool quotedLineBreaks, bool enquoteBackslash = false) {
        // A table left open by the previous case must be closed first: SetQuotedLineBreaks raises
        // while the table is open.
        if (table->Active()) table->CloseTable();
        WriteFile(content);
        table->SetQuotedLineBreaks(quotedLineBreaks);
        table->SetEnquoteBackslash(enquoteBackslash);
        try {
            table->OpenTable();
        } catch (const rtl::Exception& error) {
            // A failed open comes back as a single row starting with "error: ", so successes and
            // failures are compared by the same EXPECT_EQ.
            return {"error: " + error.Message()};
        }
        return AllRows();
    }
};

TEST_F(QuotedLineBreaksTest, ABreakInsideQuotesBelongsToTheCellAndOffEndsTheLineAsBefore) {
    const struct {
        const char* name;
        std::string body;  // after the header line "A,B"
        Rows on;
        // Off, each line is a row of its own and an unclosed quote stays as text: 1,"two gives
        // 1|"two, and the rest, lines", becomes cell A of a second row with an empty B. A line
        // that begins with >> gives no row, which is why that case has just one here.
        Rows off;
        // On, the escape \n in the cell becomes a line feed while the raw CR LF beside it stays as
        // it is. Off, the escapes of the broken cell remain as typed.
        bool backslash = false;
    } cases[] = {
        {"CR LF", "1,\"two\r\nlines\"\r\n3,4\r\n", {"1|two\r\nlines", "3|4"}, {"1|\"two", "lines\"|", "3|4"}},
        {"LF", "1,\"two\nlines\"\n3,4\n", {"1|two\nlines", "3|4"}, {"1|\"two", "lines\"|", "3|4"}},
        {"CR", "1,\"two\rlines\"\r3,4\r", {"1|two\rlines", "3|4"}, {"1|\"two", "lines\"|", "3|4"}},
        {"empty lines, a separator and doubled quotes inside",
         "1,\"a,\"\"b\"\"\r\n\r\n\r\nc\"\r\n",
         {"1|a,\"b\"\r\n\r\n\r\nc"},
         {"1|a,\"b\"", "c\"|"}},
        {"a break first and last in the cell", "\"\r\nx\r\n\",2\r\n", {"\r\nx\r\n|2"}, {"\"|", "x|", "\",2|"}},
        {"a break at the end of the file", "1,\"two\r\n\"", {"1|two\r\n"}, {"1|\"two", "\"|"}},
        {"a line inside quotes that begins with >>", "1,\"a\r\n>>b\"\r\n", {"1|a\r\n>>b"}, {"1|\"a"}},
        {"a special line between records", ">>\"note\r\n1,\"a\r\nb\"\r\n", {"1|a\r\nb"}, {"1|\"a", "b\"|"}},
        {"backslash escapes beside a raw break",
         "1,\"a\\nb\r\nc\\\\\"\r\n",
         {"1|a\nb\r\nc\\"},
         {"1|\"a\\nb", "c\\\\\"|"},
         true},
    };
    for (const auto& c : cases) {
        const std::string content = "A,B\r\n" + c.body;
        EXPECT_EQ(Open(content, true, c.backslash), c.on) << c.name;
        EXPECT_EQ(Open(content, false, c.backslash), c.off) << c.name;
    }
}

TEST_F(QuotedLineBreaksTest, AQuoteLeftOpenAtTheEndFailsNamingTheLineWhereTheOpenCellBegins) {
    const struct {
        const char* name;
        std::string content;
        int line;
    } cases[] = {
        {"in a data record", "A,B\r\n1,2\r\n3,\"abc\r\ndef\r\n", 3},
        {"after a closed cell of several lines", "A,B\r\n1,\"a\r\nb\"\"\r\nc\",\"d\r\ne", 4},
        {"in the header", "A,\"B\r\n1,2\r\n", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Open(c.content, true),
                  Rows{"error: " + Path() + ": line " + std::to_string(c.line) +
                       ": The quoted cell that begins on this line is not closed before the end of the file"})
            << c.name;
        EXPECT_FALSE(table->Active()) << c.name;
        // Off, a quote reaches no further than its line.
        EXPECT_EQ(Open(c.content, false).front().find("not closed"), std::string::npos) << c.name;
    }
}

TEST_F(QuotedLineBreaksTest, ErrorsNameTheLineARecordBeginsOn) {
    const std::string record = "1,\"a\r\nb\r\nc\"\r\n";  // lines 2 to 4
    // 80 commas separate 81 cells, one more than the limit.
    EXPECT_EQ(Open("A,B\r\n" + record + std::string(80, ',') + "\r\n", true),
              Rows{"error: " + Path() +
                   ": line 5: CsvData - Internal Limit of MAXCOLUMNS (80) reached. CSV Data has too many columns"});
    // A record of more lines than the limit allows cells: counted over them.
    std::string wide = "\"x\r\n\"";
    // The first cell and 79 separators make exactly 80 cells. Each i divisible by 10 adds a quoted
    // cell with a break, so with the first cell there are eight breaks inside the record.
    for (int i = 1; i < 80; ++i) wide += i % 10 ? "," : ",\"\r\n\"";
    EXPECT_EQ(Open("A,B\r\n" + record + wide + "\r\n", true).size(), 2u);
    EXPECT_EQ(Open("A,B\r\n" + record + wide + ",\r\nz\r\n", true),
              Rows{"error: " + Path() +
                   ": line 5: CsvData - Internal Limit of MAXCOLUMNS (80) reached. CSV Data has too many columns"});
}

TEST_F(QuotedLineBreaksTest, ARecordHoldsAtMost2046BytesItsLineBreaksIncluded) {
    // "1,"<x>\r\n<y>"": 2 + 1 + 1000 + 2 + 1040 + 1 = 2046 bytes.
    const std::string fits = "1,\"" + std::string(1000, 'x') + "\r\n" + std::string(1040, 'y') + "\"";
    // B is made wider than the longest cell used here, so the record's limit is the one being met
    // and not the column's size.
    table->SetCsvFieldDef("A,B:$2047");
    EXPECT_EQ(Open("A,B\r\n" + fits + "\r\n", true).size(), 1u);
    // 1000 + 2 + 1040: both bytes of the CR LF are part of the value, the quotes are not.
    EXPECT_EQ(table->FieldByName("B").FieldAsString().size(), 2042u);
    // One more y brings the record to 2047 bytes.
    const std::string tooLong = "1,\"" + std::string(1000, 'x') + "\r\n" + std::string(1041, 'y') + "\"";
    // The message quotes the first 40 bytes of the record: the three in 1," and 37 of the x.
    EXPECT_EQ(Open("A,B\r\n" + tooLong + "\r\n", true),
              Rows{"error: " + Path() + ": line 2: CSV string is too long: 1,\"" + std::string(37, 'x') + "..."});
}

TEST_F(QuotedLineBreaksTest, CellsWithBreaksAreWrittenQuotedWithThemAndReadBackTheSame) {
    // LF and CR inside cells, CR LF between records: turning the breaks into one kind would show
    // in the comparison below.
    const std::string read = "A,B\r\n1,\"two\nlines\"\r\n\"x\ry\",2\r\n";
    Open(read, true);
    table->AppendRow();
    table->FieldByName("A").SetFieldAsString("new\r\nrow");
    table->FieldByName("B").SetFieldAsString("ends with a break\n");
    table->PostRow();
    EXPECT_EQ(table->EnquoteValue("a\r\nb"), "\"a\r\nb\"");
    // Closing saves the posted row, so the file can be compared only after this.
    table->CloseTable();
    // The rows read are written as they were read, breaks and all.
    EXPECT_EQ(ReadFile(), read + "\"new\r\nrow\",\"ends with a break\n\"\r\n");
    const Rows expected = {"1|two\nlines", "x\ry|2", "new\r\nrow|ends with a break\n"};
    EXPECT_EQ(Open(ReadFile(), true), expected);

    // Through a list of lines, as WriteRowsToList gives them.
    rtl::TStringList lines{"A,B", "\"a\r\nb\",c", "d,\"e\nf\""};
    table->AddRowsFromList(lines);
    EXPECT_EQ(table->RowText(-1), "d,\"e\nf\"");
    EXPECT_EQ(Field("B"), "e\nf");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] {
                  table->AddRowsFromList(rtl::TStringList{"A,B", "\"a\r\n"});
              }),
              Path() +
                  ": line 2 of the list: CSV line holds a line break outside quotes or a NUL byte, or leaves a "
                  "quote open: \"a\r\n...");
}

TEST_F(QuotedLineBreaksTest, ColumnsTheHeaderLacksAreAppendedAtTheEndOfEachRecord) {
    table->SetCsvFieldDef("A,B,C");
    // The empty C must follow the closing quote of y". Added at the end of the first line, it
    // would land inside the cell.
    EXPECT_EQ(Open("A,B\r\n1,\"x\r\ny\"\r\n2,3\r\n", true), (Rows{"1|x\r\ny|", "2|3|"}));
}

TEST_F(QuotedLineBreaksTest, TheSettingCannotChangeWhileTheTableIsOpen) {
    Open("A,B\r\n1,2\r\n", true);
    // The refused call must also leave the old value in place, as the next check shows.
    EXPECT_THROW(table->SetQuotedLineBreaks(false), db::EDatabaseError);
    EXPECT_TRUE(table->QuotedLineBreaks());
    table->CloseTable();
    table->SetQuotedLineBreaks(false);
    EXPECT_FALSE(table->QuotedLineBreaks());
}

}  // namespace
