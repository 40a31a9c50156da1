// The design note of a row's way to the exit code (app/row_decision.h)
// names functions and bounds: each must stand where the note says, so that
// the note cannot drift from the code it maps.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "rtl/file_operations.h"
#include "tests/support/test_paths.h"

namespace apptest {
namespace {

std::string SourceText(const std::string& path) {
    return std::string(rtl::ReadFileText(test::paths::SourceFile(path)).View());
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(row.substr(row.find('|') + 1));
    while (std::getline(in, cell, '|')) {
        const size_t first = cell.find_first_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
    }
    return cells;
}

bool HasWord(const std::string& text, const std::string& word) {
    return std::regex_search(text, std::regex("(^|[^A-Za-z0-9_:])" + word + "([^A-Za-z0-9_]|$)"));
}

TEST(DesignNote, EveryFunctionAndBoundOfTheRowsWayStandsWhereTheNoteSays) {
    std::istringstream note(SourceText("app/row_decision.h"));
    const std::string policy = SourceText("app/close_policy.h");
    int rows = 0;
    for (std::string line; std::getline(note, line);) {
        if (!line.starts_with("// | ") || line.starts_with("// | state |")) continue;
        const std::vector<std::string> cells = Cells(line);
        ASSERT_EQ(cells.size(), 5u) << line;
        ++rows;
        // "file: Name, Name"
        const std::string& where = cells[3];
        const size_t colon = where.find(": ");
        ASSERT_NE(colon, std::string::npos) << line;
        const std::string file = "app/" + where.substr(0, colon);
        const std::string code = SourceText(file);
        std::istringstream names(where.substr(colon + 2));
        for (std::string name; std::getline(names, name, ',');) {
            name.erase(0, name.find_first_not_of(' '));
            EXPECT_TRUE(HasWord(code, name)) << name << " is not in " << file;
        }
        std::istringstream bounds(cells[4]);
        for (std::string bound; std::getline(bounds, bound, ',');) {
            bound.erase(0, bound.find_first_not_of(' '));
            if (bound.empty()) continue;
            EXPECT_TRUE(HasWord(policy, bound)) << bound << " is not in app/close_policy.h";
        }
    }
    EXPECT_EQ(rows, 7) << "the note's table was not found whole";
}

}  // namespace
}  // namespace apptest
