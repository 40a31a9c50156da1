/*
 * Drives ScanCsvLine through whole texts, where each call starts at the position the one before it
 * left. Line text, position and cell starts are compared with those of rtl::LineCursor and
 * SplitCsvLine, which do the two halves of the work separately. Fixed texts then cover the limits
 * and the NUL byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "csvtable/csv_errors.h"
#include "csvtable/csv_line.h"
#include "csvtable/csv_line_scanner.h"
#include "rtl/exception.h"
#include "rtl/lines.h"

namespace {

using namespace csvtable;

// The scanner is the loading fast path of splitting: over any text it must
// find the same lines as the line splitter and the same cells as
// SplitCsvLine.
TEST(ScanCsvLine, AgreesWithLineAndCellSplittingOnRandomTexts) {
    std::mt19937 random(20261215);
    const std::string alphabet = "ab ,,\"\"\\;\r\n>";
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        // At most 39 bytes, so no line can reach the cell or length limit and neither splitter
        // throws.
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        const bool backslash = round % 2 == 1;

        rtl::LineCursor lines(text);
        std::string_view expected;
        size_t position = 0;
        while (lines.Next(expected)) {
            uint16_t starts[MAXCOLUMNS + 1];
            const ScannedLine scanned = ScanCsvLine(text, position, ',', backslash, starts);
            ASSERT_EQ(scanned.line, expected) << text;
            // Comparing positions after each line shows a wrongly consumed line break, such as a
            // CR LF taken as two, where it happens and not some lines later.
            ASSERT_EQ(position, lines.Position()) << text;
            // Empty lines and ">>" lines have no cells: the count must be 0, and the starts are
            // not looked at.
            const bool dataLine = !expected.empty() && expected.substr(0, 2) != ">>";
            if (!dataLine) {
                EXPECT_EQ(scanned.columnCount, 0) << text;
                continue;
            }
            TCsvRowRecord record;
            SplitCsvLine(expected, ',', record, true, backslash);
            ASSERT_EQ(scanned.columnCount, record.ColumnCount) << text;
            EXPECT_EQ(std::memcmp(starts, record.ColumnStarts, sizeof(uint16_t) * (record.ColumnCount + 1)), 0)
                << text;
        }
        EXPECT_EQ(position, text.size()) << text;
    }
}

TEST(ScanCsvLine, ALineTooLongIsReportedBeforeTooManyCells) {
    uint16_t starts[MAXCOLUMNS + 1];
    const std::string tooMany = std::string(80, ',') + "\r\nnext";
    size_t position = 0;
    EXPECT_THROW(ScanCsvLine(tooMany, position, ',', false, starts), rtl::ERangeError);
    const std::string tooLong = std::string(80, ',') + std::string(2000, 'x') + "\n";
    position = 0;
    EXPECT_THROW(ScanCsvLine(tooLong, position, ',', false, starts), ECsvDataSetError);
    // 79 separators and 1967 letters make 2046 bytes in 80 cells, the most allowed of both at
    // once.
    const std::string exactlyFits = std::string(79, ',') + std::string(1967, 'x');
    position = 0;
    EXPECT_EQ(ScanCsvLine(exactlyFits, position, ',', false, starts).columnCount, 80);
}

TEST(ScanCsvLine, ANulByteEndsTheText) {
    uint16_t starts[MAXCOLUMNS + 1];
    const std::string text("a,b\0c\nd,e\n", 10);
    size_t position = 0;
    const ScannedLine line = ScanCsvLine(text, position, ',', false, starts);
    EXPECT_EQ(line.line, "a,b");
    EXPECT_EQ(line.columnCount, 2);
    // The position goes to the end, 10, and not to the NUL at 3, so a caller looping over the text
    // stops here.
    EXPECT_EQ(position, text.size());
}

}  // namespace
