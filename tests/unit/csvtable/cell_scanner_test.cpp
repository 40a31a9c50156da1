#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "csvtable/csv_errors.h"
#include "csvtable/format/cell_scanner.h"
#include "csvtable/rows/loader.h"
#include "rtl/exception.h"
#include "tests/unit/csvtable/reference_split.h"

namespace {

using namespace csvtable;

// The scanner finds cells many bytes at a time; over any line it must give
// what the splitting rule gives byte by byte.
TEST(ScanCsvCells, AgreesWithTheSplittingRuleOnRandomLines) {
    std::mt19937 random(20261215);
    const std::string alphabet = "ab ,,\"\"\\;>x";
    for (int round = 0; round < 20000; ++round) {
        std::string line;
        const int length = static_cast<int>(random() % (round % 10 == 0 ? 200 : 40));
        for (int i = 0; i < length; ++i) line += alphabet[random() % alphabet.size()];
        const bool backslash = round % 2 == 1;
        uint16_t starts[MAXCOLUMNS + 1];
        const CsvCellScan scan = ScanCsvCells(line, ',', backslash, starts);
        const test::ReferenceSplit expected = test::SplitByRule(line, ',', backslash);
        ASSERT_EQ(scan.tooManyCells, expected.tooManyCells) << line;
        if (scan.tooManyCells) continue;
        ASSERT_EQ(scan.columnCount, expected.columnCount) << line;
        EXPECT_EQ(scan.endsInsideQuotes, expected.endsInsideQuotes) << line;
        EXPECT_EQ(std::memcmp(starts, expected.starts, sizeof(uint16_t) * (expected.columnCount + 1)), 0) << line;
        // The line inside a larger text, whose bytes after it the scan may
        // read and must not use.
        const std::string inText = line + std::string(70, round % 4 < 2 ? ',' : '"');
        uint16_t inTextStarts[MAXCOLUMNS + 1];
        const CsvCellScan inTextScan = ScanCsvCells(std::string_view(inText).substr(0, line.size()), ',', backslash,
                                                    inTextStarts, kLargestRecordCells, MAXCOLUMNS, inText.size());
        ASSERT_EQ(inTextScan.columnCount, expected.columnCount) << line;
        EXPECT_EQ(inTextScan.endsInsideQuotes, expected.endsInsideQuotes) << line;
        EXPECT_EQ(std::memcmp(inTextStarts, expected.starts, sizeof(uint16_t) * (expected.columnCount + 1)), 0) << line;
        // Asked for the cells up to one of them, the scan stops where the
        // next begins, with the same starts up to there.
        const int lastCell = static_cast<int>(random() % 6);
        uint16_t early[MAXCOLUMNS + 1];
        const CsvCellScan part = ScanCsvCells(line, ',', backslash, early, lastCell);
        ASSERT_EQ(part.stoppedEarly, expected.columnCount > lastCell + 1) << line;
        ASSERT_EQ(part.columnCount, std::min(expected.columnCount, lastCell + 1)) << line;
        EXPECT_EQ(std::memcmp(early, expected.starts, sizeof(uint16_t) * (part.columnCount + 1)), 0) << line;
    }
}

// The line and its cells found in one look must be the line a search for
// its break finds and the cells ScanCsvCells finds in it, wherever the line
// begins and ends against the blocks the look reads.
TEST(ScanCsvLineCells, FindsTheLineBreakAndTheCellsTheTwoLooksFind) {
    std::mt19937 random(20270105);
    const std::string alphabet = "ab,,,\"\"\r\n;";
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % (round % 10 == 0 ? 300 : 90));
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        const size_t from = text.empty() || round % 3 == 0 ? 0 : random() % text.size();
        // Bytes the look may read past the text's end, never use.
        const std::string buffer = text + std::string(round % 2 ? 0 : 70, round % 4 < 2 ? ',' : '\n');
        uint16_t starts[kLargestRecordCells + 1];
        CsvCellScan scan;
        size_t end = 0;
        ASSERT_TRUE(ScanCsvLineCells(buffer.data(), from, text.size(), buffer.size(), ',', starts, kLargestRecordCells,
                                     scan, end))
            << text;
        const size_t expectedEnd = std::min(text.find_first_of("\r\n", from), text.size());
        ASSERT_EQ(end, expectedEnd) << text << " from " << from;
        const std::string_view line = std::string_view(text).substr(from, end - from);
        uint16_t expected[kLargestRecordCells + 1];
        const CsvCellScan expectedScan =
            ScanCsvCells(line, ',', false, expected, kLargestRecordCells, kLargestRecordCells);
        ASSERT_EQ(scan.columnCount, expectedScan.columnCount) << line;
        EXPECT_EQ(scan.endsInsideQuotes, expectedScan.endsInsideQuotes) << line;
        EXPECT_EQ(std::memcmp(starts, expected, sizeof(uint16_t) * (expectedScan.columnCount + 1)), 0) << line;
        // Into room for exactly maxCells + 1 starts (a sanitizer build tells
        // a write past them): a line of more cells is refused, as
        // ScanCsvCells refuses it.
        const int maxCells = 1 + static_cast<int>(random() % 40);
        std::vector<uint16_t> room(static_cast<size_t>(maxCells) + 1);
        const CsvCellScan limited = ScanCsvCells(line, ',', false, expected, kLargestRecordCells, maxCells);
        const bool found =
            ScanCsvLineCells(buffer.data(), from, text.size(), buffer.size(), ',', room.data(), maxCells, scan, end);
        ASSERT_EQ(found, !limited.tooManyCells) << line << " in " << maxCells;
        if (found) {
            EXPECT_EQ(std::memcmp(room.data(), expected, sizeof(uint16_t) * (limited.columnCount + 1)), 0) << line;
        }
    }
    // More cells than asked for, or a line too long for its positions: nothing found.
    const std::string many(40, ',');
    uint16_t starts[kLargestRecordCells + 1];
    CsvCellScan scan;
    size_t end = 0;
    EXPECT_FALSE(ScanCsvLineCells(many.data(), 0, many.size(), many.size(), ',', starts, 10, scan, end));
    const std::string longLine(kLargestRecordLength + 10, 'a');
    EXPECT_FALSE(ScanCsvLineCells(longLine.data(), 0, longLine.size(), longLine.size(), ',', starts,
                                  kLargestRecordCells, scan, end));
}

// Where a record ends, byte by byte as FindCsvRecordEnd's rule says: a
// special line ends at its line break; otherwise a line break ends the
// record only outside quotes, and inside quotes a doubled quote or (with
// backslash escapes) a backslash makes the byte after it ordinary.
CsvRecordEnd RecordEndByRule(const std::string& text, size_t from, bool backslash) {
    const auto isBreak = [&](size_t p) { return text[p] == '\r' || text[p] == '\n'; };
    size_t p = from;
    if (text.compare(from, 2, ">>") == 0) {
        while (p < text.size() && !isBreak(p)) ++p;
        return {p, 0, false};
    }
    bool inside = false;
    for (; p < text.size(); ++p) {
        if (!inside) {
            if (isBreak(p)) break;
            if (text[p] == '"') inside = true;
        } else if (backslash && text[p] == '\\') {
            ++p;
        } else if (text[p] == '"') {
            if (p + 1 < text.size() && text[p + 1] == '"') {
                ++p;
            } else {
                inside = false;
            }
        }
    }
    const size_t end = std::min(p, text.size());
    int breaks = 0;
    for (size_t q = from; q < end; ++q) {
        if (text[q] == '\n' || (text[q] == '\r' && (q + 1 >= end || text[q + 1] != '\n'))) ++breaks;
    }
    return {end, breaks, inside};
}

// The record end is found many bytes at a time inside quotes; over texts
// whose quoted parts, escapes and line breaks fall on every side of a
// block's edge it must give what the rule gives.
TEST(FindCsvRecordEnd, AgreesWithTheRuleOnRandomTexts) {
    std::mt19937 random(20270104);
    const std::string alphabet = "abcdefgh,\"\"\\\r\n>";
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 120);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        const bool backslash = round % 2 == 1;
        const size_t from = text.empty() || round % 3 == 0 ? 0 : random() % text.size();
        const CsvRecordEnd found = FindCsvRecordEnd(text.data(), from, text.size(), backslash);
        const CsvRecordEnd expected = RecordEndByRule(text, from, backslash);
        ASSERT_EQ(found.end, expected.end) << text << " from " << from;
        EXPECT_EQ(found.lineBreaks, expected.lineBreaks) << text << " from " << from;
        EXPECT_EQ(found.openQuote, expected.openQuote) << text << " from " << from;
    }
}

TEST(ClassifyCsvLine, WhatLoadingMakesOfALine) {
    EXPECT_EQ(ClassifyCsvLine(""), CsvLineKind::Empty);
    EXPECT_EQ(ClassifyCsvLine(">>note"), CsvLineKind::Special);
    EXPECT_EQ(ClassifyCsvLine(">" + std::string(3000, 'x')), CsvLineKind::TooLong);
    EXPECT_EQ(ClassifyCsvLine(">>" + std::string(3000, 'x')), CsvLineKind::Special);
    EXPECT_EQ(ClassifyCsvLine(std::string(2046, 'x')), CsvLineKind::Data);
    EXPECT_EQ(ClassifyCsvLine(std::string(2047, 'x')), CsvLineKind::TooLong);
    EXPECT_EQ(ClassifyCsvLine(" "), CsvLineKind::Data);
}

// Loading a text without a header row.
struct Loaded {
    TCsvRows rows;
    int Load(const std::string& text) {
        CsvTableSettings settings;
        settings.hasHeaderRow = false;
        LoadRowsFromText(rtl::TextBuffer::Copy(text), settings, rows, nullptr);
        return rows.Count();
    }
};

TEST(LoadRowsFromText, ALineTooLongIsReportedBeforeTooManyCells) {
    EXPECT_THROW(Loaded().Load(std::string(80, ',') + "\r\nnext"), rtl::ERangeError);
    EXPECT_THROW(Loaded().Load(std::string(80, ',') + std::string(2000, 'x') + "\n"), ECsvDataSetError);
    Loaded fits;
    EXPECT_EQ(fits.Load(std::string(79, ',') + std::string(1967, 'x')), 1);
    TCsvRowRecord record;
    fits.rows.CopyTo(0, record);
    EXPECT_EQ(record.ColumnCount, 80);
}

TEST(LoadRowsFromText, ANulByteEndsTheText) {
    Loaded loaded;
    EXPECT_EQ(loaded.Load(std::string("a,b\0c\nd,e\n", 10)), 1);
    EXPECT_EQ(loaded.rows.Text(0), "a,b");
}

TEST(LoadRowsFromText, ATextThatFailsAddsNoRow) {
    Loaded loaded;
    EXPECT_EQ(loaded.Load("a\r\n"), 1);
    EXPECT_THROW(loaded.Load("b\r\n" + std::string(81, ',') + "\r\n"), rtl::ERangeError);
    EXPECT_EQ(loaded.rows.Count(), 1);
    EXPECT_EQ(loaded.rows.Text(0), "a");
}

}  // namespace
