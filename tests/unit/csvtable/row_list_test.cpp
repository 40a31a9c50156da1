#include <gtest/gtest.h>

#include <cstring>

#include "csvtable/csv_errors.h"
#include "csvtable/format/record_cells.h"
#include "csvtable/rows/list.h"
#include "csvtable/rows/loader.h"

#include <algorithm>
#include <random>

namespace {

using namespace csvtable;

TCsvRowRecord Record(std::string_view text, int ordinal) {
    TCsvRowRecord record;
    std::memset(&record, 0, sizeof record);
    SplitCsvLine(text, ',', record, true, false);
    record.LineOrdinal = ordinal;
    return record;
}

// Appended rather than "o" + number, which g++ 12 wrongly warns about.
std::string Numbered(const char* prefix, int number) { return std::string(prefix).append(std::to_string(number)); }

bool SameRow(const TCsvRowRecord& a, const TCsvRowRecord& b) {
    const int cells = CellCountOf(a);
    return a.RowChanged == b.RowChanged && a.ColumnCount == b.ColumnCount && a.LineOrdinal == b.LineOrdinal &&
           cells == CellCountOf(b) && std::memcmp(a.ColumnStarts, b.ColumnStarts, (cells + 1) * 2) == 0 &&
           std::strcmp(a.RowText, b.RowText) == 0;
}

// A search reads rows where the list keeps them, as far as its last cell:
// every cell up to there (and, with no limit, every cell) reads as from the
// row's record.
void ExpectCellsAsInRecord(const TCsvRows& rows, int index, const TCsvRowRecord& record) {
    for (const int lastCell : {0, 1, 2, 3, MAXCOLUMNS}) {
        uint16_t starts[MAXCOLUMNS + 1];
        std::memset(starts, 0xCD, sizeof starts);
        const CsvRowView view = rows.CellsOf(index, lastCell, starts);
        for (int cell = 0; cell <= std::min(lastCell, MAXCOLUMNS); ++cell) {
            ASSERT_EQ(CsvColumnRawTextView(view, cell), CsvColumnRawTextView(ViewOf(record), cell))
                << "row " << index << ", cells up to " << lastCell << ", cell " << cell;
        }
    }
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
    std::memset(&out, 0xCD, sizeof out);
    rows.CopyTo(0, out);
    EXPECT_TRUE(SameRow(out, edited));
    rows.CopyTo(1, out);
    TCsvRowRecord expected = Record("", 0);
    SplitCsvLine("x;\"y;z\"", ';', expected, true, false);
    EXPECT_TRUE(SameRow(out, expected));
    ExpectCellsAsInRecord(rows, 0, edited);
    ExpectCellsAsInRecord(rows, 1, expected);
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

// Rows read from a file keep only their line's number: each line is found
// again from a checkpoint or from the line read before it. A text of a few
// hundred lines (empty lines, special lines, every kind of line break,
// quoted separators) read in order, backwards, at random and after edits
// gives exactly the records that splitting each line gives. Run twice: with
// every kind of line, and with rows on adjoining CR LF lines only (as the
// table writes its files), which saves take in runs without looking at them.
class RowsOfALoadedText : public testing::TestWithParam<bool> {};

TEST_P(RowsOfALoadedText, AreFoundAgainInAnyOrder) {
    const bool adjoiningCrLfRows = GetParam();
    std::mt19937 random(5);
    static const char* const kBreaks[] = {"\r\n", "\n", "\r"};
    static const char* const kLines[] = {"", ">>special", ">>", "a,b,c", "\"x,y\",z", "  p ,q", "\"open,"};
    CsvTableSettings settings;
    settings.hasHeaderRow = true;
    TCsvRows rows;
    std::vector<TCsvRowRecord> expected;
    for (int textNumber = 0; textNumber < 2; ++textNumber) {
        std::string text = "HEADER\r\n";
        int ordinal = 0;
        std::string_view lastBreak;
        for (int line = 0; line < 300; ++line) {
            std::string content = adjoiningCrLfRows ? kLines[3 + random() % 4] : kLines[random() % 7];
            if (!content.empty() && content[0] != '>') content += std::to_string(line);
            // A CR, then an empty line ended by LF, would be one CR LF break.
            lastBreak = adjoiningCrLfRows || (content.empty() && lastBreak == "\r") ? "\r\n" : kBreaks[random() % 3];
            text += content;
            text += lastBreak;
            if (content.rfind(">>", 0) == 0) continue;  // no ordinal
            if (!content.empty()) expected.push_back(Record(content, ordinal));
            ++ordinal;
        }
        LoadRowsFromText(rtl::TextBuffer::Copy(text), settings, rows, nullptr);
    }
    ASSERT_EQ(rows.Count(), static_cast<int>(expected.size()));
    TCsvRowRecord out;
    const auto check = [&](int index) {
        rows.CopyTo(index, out);
        ASSERT_TRUE(SameRow(out, expected[static_cast<size_t>(index)])) << "row " << index;
        ASSERT_EQ(rows.Text(index), std::string_view(expected[static_cast<size_t>(index)].RowText)) << "row " << index;
        ExpectCellsAsInRecord(rows, index, expected[static_cast<size_t>(index)]);
    };
    for (int i = 0; i < rows.Count(); ++i) check(i);
    for (int i = rows.Count(); i-- > 0;) check(i);
    for (int n = 0; n < 500; ++n) check(static_cast<int>(random() % static_cast<unsigned>(rows.Count())));
    for (int n = 0; n < 100; ++n) {
        const int at = static_cast<int>(random() % static_cast<unsigned>(rows.Count()));
        if (n % 2) {
            rows.Insert(at, Record("new" + std::to_string(n), -1));
            expected.insert(expected.begin() + at, Record("new" + std::to_string(n), -1));
        } else {
            rows.Delete(at);
            expected.erase(expected.begin() + at);
        }
    }
    for (int i = 0; i < rows.Count(); ++i) check(i);

    // Saving takes rows in runs of lines that lie one after the other: the
    // runs give the same bytes as the rows one by one, and CR LF lines do
    // come in runs.
    std::string oneByOne;
    for (int i = 0; i < rows.Count(); ++i) oneByOne.append(rows.Text(i)).append("\r\n");
    std::string inRuns;
    int longest = 0;
    for (int i = 0, count = 0; i < rows.Count(); i += count) {
        inRuns.append(rows.RunOfLines(i, count)).append("\r\n");
        ASSERT_GE(count, 1);
        longest = std::max(longest, count);
    }
    EXPECT_EQ(inRuns, oneByOne);
    EXPECT_GT(longest, 2);
}

INSTANTIATE_TEST_SUITE_P(TCsvRows, RowsOfALoadedText, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("AdjoiningCrLfRows") : std::string("EveryKindOfLine");
});

// A special-line handler may load rows of its own while a text is loaded:
// both texts' rows are found again, each with its own line ordinals.
TEST(TCsvRows, ATextLoadedWhileAnotherLoadsKeepsBothApart) {
    CsvTableSettings settings;
    settings.hasHeaderRow = false;
    TCsvRows rows;
    std::string outer;
    for (int i = 0; i < 100; ++i) outer += (i == 40 ? std::string(">>load") : Numbered("o", i)) + "\r\n";
    LoadRowsFromText(rtl::TextBuffer::Copy(outer), settings, rows, [&](int, const std::string&) {
        std::string inner;
        for (int i = 0; i < 70; ++i) inner += Numbered("i", i) + "\n";
        LoadRowsFromText(rtl::TextBuffer::Copy(inner), settings, rows, nullptr);
    });
    std::vector<TCsvRowRecord> expected;
    for (int i = 0; i < 40; ++i) expected.push_back(Record(Numbered("o", i), i));
    for (int i = 0; i < 70; ++i) expected.push_back(Record(Numbered("i", i), i));
    for (int i = 41; i < 100; ++i) expected.push_back(Record(Numbered("o", i), i - 1));
    ASSERT_EQ(rows.Count(), static_cast<int>(expected.size()));
    TCsvRowRecord out;
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < rows.Count(); ++k) {
            const int i = pass == 0 ? k : rows.Count() - 1 - k;
            rows.CopyTo(i, out);
            ASSERT_TRUE(SameRow(out, expected[static_cast<size_t>(i)])) << "row " << i << ": " << out.RowText;
        }
    }
}

}  // namespace
