// A large text's rows loaded on the machine's cores are the rows the
// line-by-line load gives: the same rows in the same order, found again at
// random (through the checkpoints), saved as the same runs of lines; and a
// line that only the line-by-line load takes (special, too long, too many
// cells, a cell the validator refuses) is reported or handed over as it
// would be, at its own place.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "csvtable/csv_errors.h"
#include "csvtable/rows/loader.h"
#include "csvtable/rows/parallel_load.h"
#include "rtl/exception.h"
#include "rtl/text_buffer.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using namespace csvtable;

// Large enough for parts of their own on a machine with two cores or more.
constexpr int kLines = 150000;

// Lines of a few cells, some quoted with separators and doubled quotes inside;
// line ends as a mix asks for them; with multiLine a line break (of the mix)
// inside the quotes of every fifth row's cell, with manyLines ten in every
// row's (a part then begins inside quotes, almost surely).
std::string LargeText(bool mixedLineEnds, bool emptyLines, bool lastLineEnded, bool multiLine = false,
                      bool manyLines = false) {
    std::mt19937 random(20270104);
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::string text = "A,B,C\r\n";
    for (int i = 0; i < kLines; ++i) {
        if (emptyLines && random() % 97 == 0) text += mixedLineEnds ? ends[random() % 3] : "\r\n";
        std::string inner;
        for (int k = 0; k < (manyLines ? 10 : multiLine && i % 5 == 0 ? 1 : 0); ++k) {
            inner += std::string(mixedLineEnds ? ends[random() % 3] : "\r\n") + "more";
        }
        text += std::to_string(i) + ",\"n, " + std::string(random() % 30, 'x') + inner +
                (random() % 3 == 0 ? " \"\"q\"\"\"" : "\"") + ",tail " + std::to_string(random() % 1000);
        if (i + 1 < kLines || lastLineEnded) text += mixedLineEnds ? ends[random() % 3] : "\r\n";
    }
    return text;
}

// The texts above hold no backslash, so backslash escapes read them as
// without; records that they may end are always read one after the other,
// and with quoted line breaks they are the same records.
struct Loaded {
    TCsvRows rows;
    Loaded(const std::string& text, bool quotedLineBreaks, bool lineByLine) {
        CsvTableSettings settings;
        settings.quotedLineBreaks = quotedLineBreaks || lineByLine;
        settings.enquoteBackslash = lineByLine;
        LoadRowsFromText(rtl::TextBuffer::Copy(text), settings, rows, nullptr);
    }
    // The rows after the header line loaded on the cores alone, which must
    // take them all.
    Loaded(const std::string& text, bool quotedLineBreaks) {
        CsvTableSettings settings;
        settings.quotedLineBreaks = quotedLineBreaks;
        const std::string_view adopted = rows.AdoptText(rtl::TextBuffer::Copy(text), ',', false, quotedLineBreaks);
        EXPECT_TRUE(LoadLinesInParallel(adopted, text.find('\n') + 1, settings, rows, nullptr));
        rows.EndText(adopted);
    }
};

TEST(ParallelLoad, GivesTheRowsOfTheLineByLineLoad) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: every load goes line by line";
    const struct {
        const char* what;
        bool mixedLineEnds, emptyLines, lastLineEnded, multiLine, manyLines;
    } cases[] = {
        {"CR LF lines, as the table writes them", false, false, true, false, false},
        {"empty lines among them", false, true, true, false, false},
        {"CR LF, LF and CR mixed, empty lines, the last line unended", true, true, false, false, false},
        {"quoted line breaks in every fifth row", false, false, true, true, false},
        {"quoted line breaks of every kind, empty lines, the last line unended", true, true, false, true, false},
        {"ten quoted line breaks in every row", true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = LargeText(c.mixedLineEnds, c.emptyLines, c.lastLineEnded, c.multiLine, c.manyLines);
        const Loaded parallel(text, c.multiLine);
        const Loaded lineByLine(text, c.multiLine, true);
        ASSERT_EQ(parallel.rows.Count(), kLines);
        ASSERT_EQ(parallel.rows.Count(), lineByLine.rows.Count());
        EXPECT_EQ(parallel.rows.Generation(), lineByLine.rows.Generation());
        for (int i = 0; i < kLines; ++i) ASSERT_EQ(parallel.rows.Text(i), lineByLine.rows.Text(i)) << "row " << i;
        // At random: each row is found again from its checkpoint.
        std::mt19937 random(7);
        for (int k = 0; k < 2000; ++k) {
            const int i = static_cast<int>(random() % kLines);
            ASSERT_EQ(parallel.rows.Text(i), lineByLine.rows.Text(i)) << "row " << i;
        }
        // The runs of lines a save writes as they are.
        for (int i = 0; i < kLines; i += kLines / 7) {
            int runRows = 0;
            int expectedRows = 0;
            EXPECT_EQ(parallel.rows.RunOfLines(i, runRows), lineByLine.rows.RunOfLines(i, expectedRows)) << i;
            EXPECT_EQ(runRows, expectedRows) << i;
        }
    }
}

TEST(ParallelLoad, ALineOnlyTheLineByLineLoadTakesIsHandledThereAtItsPlace) {
    std::string text = LargeText(false, false, true);
    // The first line of the text's last third, where a part of its own reads it.
    const size_t place = text.find("\r\n", text.size() / 3 * 2) + 2;
    const auto lineNumber = [&](size_t at) {
        return static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
    };
    {
        SCOPED_TRACE("a special line: handed over, no row");
        std::string special = text;
        special.insert(place, ">>note\r\n");
        std::vector<std::pair<int, std::string>> handed;
        TCsvRows rows;
        CsvTableSettings settings;
        LoadRowsFromText(rtl::TextBuffer::Copy(special), settings, rows,
                         [&](int index, const std::string& line) { handed.emplace_back(index, line); });
        EXPECT_EQ(rows.Count(), kLines);
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0], std::make_pair(lineNumber(place), std::string(">>note")));
    }
    {
        SCOPED_TRACE("a line too long: the error names its line, no row is added");
        std::string tooLong = text;
        tooLong.insert(place, std::string(3000, 'L') + "\r\n");
        TCsvRows rows;
        CsvTableSettings settings;
        settings.fileName = "big.csv";
        try {
            LoadRowsFromText(rtl::TextBuffer::Copy(tooLong), settings, rows, nullptr);
            ADD_FAILURE() << "no error";
        } catch (const ECsvDataSetError& error) {
            EXPECT_NE(
                error.Message().find("line " + std::to_string(lineNumber(place) + 1) + ": CSV string is too long"),
                std::string::npos)
                << error.Message();
        }
        EXPECT_EQ(rows.Count(), 0);
    }
    {
        SCOPED_TRACE("too many cells");
        std::string manyCells = text;
        manyCells.insert(place, std::string(MAXCOLUMNS, ',') + "\r\n");
        TCsvRows rows;
        EXPECT_THROW(LoadRowsFromText(rtl::TextBuffer::Copy(manyCells), CsvTableSettings{}, rows, nullptr),
                     rtl::ERangeError);
        EXPECT_EQ(rows.Count(), 0);
    }
}

class ParallelOpenTest : public test::TableTest {};

TEST_F(ParallelOpenTest, CellsAreValidatedOnEveryPartAndARefusedOneIsReportedAtItsLine) {
    std::string file = "ID,NAME\r\n";
    for (int i = 0; i < kLines; ++i)
        file += std::to_string(i) + ",name " + std::string(static_cast<size_t>(20 + i % 40), 'n') + "\r\n";
    table->SetCsvFieldDef("ID:%,NAME");
    table->SetValidateCellValues(true);
    WriteFile(file);
    table->OpenTable();
    EXPECT_EQ(table->RecordCount(), kLines);
    table->CloseTable();
    // A cell no integer, in the last third of the file: line 2 + 100000.
    const size_t at = file.find("\r\n100000,") + 2;
    file.replace(at, 6, "1oo000");
    WriteFile(file);
    EXPECT_EQ(test::MessageOf<ECsvDataSetError>([&] { table->OpenTable(); }),
              Path() + ": line 100002: Cell \"1oo000\" of column ID is not an integer");
}

}  // namespace
