/*
 * Tests how a line is split into a TCsvRowRecord and how its cells are then read and rewritten
 * inside that record. SplitCsvLine fills RowText and ColumnStarts, the readers find a cell through
 * them, and SetCsvColumnText changes the text and moves the later starts along. Size limits are
 * tried on both sides of the boundary.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "csvtable/csv_errors.h"
#include "csvtable/format/record_cells.h"
#include "rtl/exception.h"

namespace {

using namespace csvtable;

TCsvRowRecord Split(std::string_view text, bool quotes = true, bool backslash = false) {
    TCsvRowRecord record;
    // Gives every byte a known value, also those the split may not write, since a test below
    // compares whole records with memcmp.
    std::memset(&record, 0, sizeof record);
    SplitCsvLine(text, ',', record, quotes, backslash);
    return record;
}

std::vector<std::string> Cells(const TCsvRowRecord& record) {
    std::vector<std::string> cells;
    for (int i = 0; i < record.ColumnCount; ++i) cells.push_back(GetCsvColumnText(record, i));
    return cells;
}

using Cells_ = std::vector<std::string>;

TEST(SplitCsvLine, SeparatorsInsideQuotesDoNotSeparate) {
    const auto record = Split("a,\"b,c\",d");
    EXPECT_EQ(record.ColumnCount, 3);
    EXPECT_EQ(Cells(record), (Cells_{"a", "\"b,c\"", "d"}));
    // The starts have one entry more than there are cells: after three cells, entry 3 is the end
    // marker.
    EXPECT_EQ(record.ColumnStarts[3], kEndMarker);
    EXPECT_STREQ(record.RowText, "a,\"b,c\",d");
}

TEST(SplitCsvLine, DoubledQuotesAndBackslashesKeepTheQuotedPartOpen) {
    EXPECT_EQ(Cells(Split("\"x\"\",y\",z")), (Cells_{"\"x\"\",y\"", "z"}));
    // A backslash escapes the quote only in backslash mode.
    EXPECT_EQ(Cells(Split("\"a\\\",b\",c", true, true)), (Cells_{"\"a\\\",b\"", "c"}));
    // The quote after the backslash closes the first cell, so the comma behind it separates. The
    // quote after b then opens a quoted part in mid-cell, which hides the last comma.
    EXPECT_EQ(Cells(Split("\"a\\\",b\",c", true, false)), (Cells_{"\"a\\\"", "b\",c"}));
    // Without quote handling (header and definition texts) only the separator counts.
    EXPECT_EQ(Cells(Split("\"a,b\"", false)), (Cells_{"\"a", "b\""}));
}

TEST(SplitCsvLine, EmptyTextIsOneCellAndBlanksAreTrimmed) {
    EXPECT_EQ(Cells(Split("")), Cells_{""});
    // The comma at the end starts a third, empty cell.
    EXPECT_EQ(Cells(Split("  x  ,\t\ty ,")), (Cells_{"x", "y", ""}));
}

TEST(SplitCsvLine, HoldsEightyCellsAndRefusesEightyOne) {
    // Cells number one more than separators: 79 commas make 80 cells.
    const std::string eighty(79, ',');
    EXPECT_EQ(Split(eighty).ColumnCount, 80);
    try {
        Split(eighty + ",");
        FAIL() << "81 cells accepted";
    } catch (const rtl::ERangeError& error) {
        EXPECT_EQ(error.Message(),
                  "CsvData - Internal Limit of MAXCOLUMNS (80) reached. CSV Data has too many columns");
    }
    // The longest text a split takes is 2047 bytes, one more than SetCsvColumnText allows for a
    // row.
    EXPECT_THROW(Split(std::string(2048, 'x'), false), rtl::ERangeError);
    EXPECT_NO_THROW(Split(std::string(2047, 'x'), false));
}

TEST(GetCsvColumnText, OutOfRangeIndexesAndMissingCells) {
    const auto record = Split("a,b");
    EXPECT_EQ(GetCsvColumnText(record, -1), "<ERROR>");
    // Outside every record a table may have (a table's own limit is its
    // ColumnTextOfRow's).
    EXPECT_EQ(GetCsvColumnText(record, csvtable::kLargestRecordCells + 1), "<ERROR>");
    // The limit itself is still a valid index; a valid index past the row's last cell reads as
    // empty, not as an error.
    EXPECT_EQ(GetCsvColumnText(record, csvtable::kLargestRecordCells), "");
    EXPECT_EQ(GetCsvColumnText(record, 81), "");
    EXPECT_EQ(GetCsvColumnText(record, 2), "");
}

// The raw view keeps what reading trims; the trimmed text is the same cell.
TEST(CsvColumnRawTextView, KeepsTheBlanksAroundACell) {
    // The trailing comma makes index 3 a real empty cell, while 4 lies past the last one; both
    // read as empty. For -1 only the trimmed view gives the error text, the raw view gives
    // nothing.
    const auto record = Split(" a ,\tb\t, \"q\" ,");
    const struct {
        int index;
        std::string_view raw, trimmed;
    } cases[] = {{0, " a ", "a"}, {1, "\tb\t", "b"}, {2, " \"q\" ", "\"q\""},
                 {3, "", ""},     {4, "", ""},       {-1, "", "<ERROR>"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CsvColumnRawTextView(ViewOf(record), c.index), c.raw) << c.index;
        EXPECT_EQ(CsvColumnTextView(ViewOf(record), c.index), c.trimmed) << c.index;
    }
}

TEST(GetCsvColumnText, LastCellRunsToTheEndOfALongLine) {
    const std::string longCell(2000, 'z');
    EXPECT_EQ(GetCsvColumnText(Split("a," + longCell), 1), longCell);
}

// A start entry holds the changed bit together with the position, so a shift must move one and
// keep the other. Here the first cell grows by two bytes and cc moves from 6 to 8, still marked.
TEST(SetCsvColumnText, ReplacesACellAndShiftsLaterPositionsKeepingTheirMarks) {
    auto record = Split("aa,bb,cc");
    MarkCsvColumnChanged(record, 2);
    SetCsvColumnText(record, 0, "xxxx", ',');
    EXPECT_STREQ(record.RowText, "xxxx,bb,cc");
    EXPECT_EQ(Cells(record), (Cells_{"xxxx", "bb", "cc"}));
    EXPECT_TRUE(record.ColumnStarts[2] & kColumnChangedBit);
    EXPECT_EQ(record.RowChanged, 1);
    SetCsvColumnText(record, 1, "", ',');
    SetCsvColumnText(record, 2, "last", ',');
    EXPECT_STREQ(record.RowText, "xxxx,,last");
    EXPECT_EQ(Cells(record), (Cells_{"xxxx", "", "last"}));
}

TEST(SetCsvColumnText, WritingBeyondAShortRowAddsTheMissingCells) {
    auto record = Split("a");
    // Index 2 in a row of one cell needs two more separators, and the count rises from 1 to 3.
    SetCsvColumnText(record, 2, "m", ',');
    EXPECT_STREQ(record.RowText, "a,,m");
    EXPECT_EQ(record.ColumnCount, 3);
    EXPECT_EQ(Cells(record), (Cells_{"a", "", "m"}));
}

TEST(SetCsvColumnText, AWriteThatWouldOverflowTheRowIsRefusedAndChangesNothing) {
    auto record = Split("a,b,c");
    const TCsvRowRecord before = record;
    try {
        // With the other cells and separators, 4 bytes, the row would be 2050 bytes long. The
        // message quotes only its first 40 characters.
        SetCsvColumnText(record, 1, std::string(2046, 'x'), ',');
        FAIL() << "over-long row accepted";
    } catch (const ECsvDataSetError& error) {
        EXPECT_EQ(error.Message(), "CSV string is too long: a," + std::string(38, 'x') + "...");
    }
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
    // A row must stay short enough to load again: 2046 bytes.
    EXPECT_THROW(SetCsvColumnText(record, 1, std::string(2043, 'x'), ','), ECsvDataSetError);
    // 2042 and the 4 other bytes make exactly 2046; the 2043 refused above would have made 2047.
    SetCsvColumnText(record, 1, std::string(2042, 'x'), ',');
    EXPECT_EQ(std::strlen(record.RowText), 2046u);
    EXPECT_EQ(GetCsvColumnText(record, 2), "c");
}

}  // namespace
