/*
 * Checks that TCsvRows hands rows back as they went in, whether a row came from adopted text or
 * from a record, and that an index outside the list raises an error. Record builds the input rows,
 * and SameRow compares them with what CopyTo returns.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "csvtable/csv_errors.h"
#include "csvtable/csv_line.h"
#include "csvtable/csv_rows.h"

namespace {

using namespace csvtable;

TCsvRowRecord Record(std::string_view text, int ordinal) {
    TCsvRowRecord record;
    std::memset(&record, 0, sizeof record);
    SplitCsvLine(text, ',', record, true, false);
    record.LineOrdinal = ordinal;
    return record;
}

// Compares cells + 1 starts of two bytes each, so the end marker counts too, while whatever lies
// behind it or behind the text's terminator is ignored. The cells are counted with CellCountOf
// because ColumnCount may be lower, as in the edited row below.
bool SameRow(const TCsvRowRecord& a, const TCsvRowRecord& b) {
    const int cells = CellCountOf(a);
    return a.RowChanged == b.RowChanged && a.ColumnCount == b.ColumnCount && a.LineOrdinal == b.LineOrdinal &&
           cells == CellCountOf(b) && std::memcmp(a.ColumnStarts, b.ColumnStarts, (cells + 1) * 2) == 0 &&
           std::strcmp(a.RowText, b.RowText) == 0;
}

TEST(TCsvRows, GivesBackExactlyTheRecordsStored) {
    TCsvRows rows;
    const std::string_view text = rows.AdoptText(rtl::TextBuffer::Copy("x;\"y;z\""), ';', false);
    rows.AppendFromText(text, 0);
    auto edited = Record("p,q", 3);
    SetCsvColumnText(edited, 1, "longer", ',');
    MarkCsvColumnChanged(edited, 1);
    edited.ColumnCount = 1;  // a new row's count lags its cells
    rows.Insert(0, edited);
    ASSERT_EQ(rows.Count(), 2);

    TCsvRowRecord out;
    // A field that CopyTo left unwritten would keep this pattern and fail the comparison.
    std::memset(&out, 0xCD, sizeof out);
    rows.CopyTo(0, out);
    EXPECT_TRUE(SameRow(out, edited));
    rows.CopyTo(1, out);
    // Record splits at commas only, so the line is split again at semicolons into the prepared
    // record.
    TCsvRowRecord expected = Record("", 0);
    SplitCsvLine("x;\"y;z\"", ';', expected, true, false);
    EXPECT_TRUE(SameRow(out, expected));
    EXPECT_EQ(rows.Text(0), "p,longer");
    EXPECT_TRUE(rows.RowChanged(0));
    EXPECT_FALSE(rows.RowChanged(1));
}

TEST(TCsvRows, ReplaceDeleteAndTheMissingRowError) {
    TCsvRows rows;
    rows.Append(Record("a", 0));
    rows.Append(Record("b", 1));
    rows.Replace(1, Record("c", 1));
    rows.Delete(0);
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Text(0), "c");
    TCsvRowRecord out;
    // One row is left, so these are the nearest indexes on either side of the valid 0.
    for (int index : {-1, 1}) {
        try {
            rows.CopyTo(index, out);
            FAIL() << index;
        } catch (const ECsvDataSetError& error) {
            EXPECT_EQ(error.Message(), "No database record");
        }
    }
    rows.Clear();
    EXPECT_EQ(rows.Count(), 0);
}

}  // namespace
