// The engine's guide against the engine's table of column types: the
// guide's table of definition entries has a row for every type character,
// with the field class its columns get, and its file rules name every type
// character among the bytes that cannot separate cells. A new column type
// fails here until the guide describes it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "csvtable/columns/types.h"
#include "tests/support/test_paths.h"

namespace {

std::string Guide() {
    std::ifstream file(test::paths::SourceFile("docs/engine.md"), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text from the first line that starts with start up to the next one
// that starts with end.
std::string Section(const std::string& guide, const std::string& start, const std::string& end) {
    const size_t from = guide.find("\n" + start);
    const size_t to = guide.find("\n" + end, from == std::string::npos ? 0 : from);
    if (from == std::string::npos || to == std::string::npos) return std::string();
    return guide.substr(from, to - from);
}

TEST(GuideColumnTypes, DescribesEveryTypeCharacter) {
    const std::string guide = Guide();
    ASSERT_FALSE(guide.empty()) << test::paths::SourceFile("docs/engine.md");
    const std::string separators = Section(guide, "6. **Separator.**", "7. **Cells.**");
    ASSERT_FALSE(separators.empty()) << "the guide's separator rule was not found";
    for (const csvtable::CsvColumnType& type : csvtable::kCsvColumnTypes) {
        const std::string character(1, type.character);
        const std::string entry = "| `NAME:" + character + (type.hasLength ? "20" : "") + "`";
        if (const size_t row = guide.find(entry); row == std::string::npos) {
            ADD_FAILURE() << "no row " << entry << " in the guide's table of entries";
        } else {
            const std::string rowText = guide.substr(row, guide.find('\n', row) - row);
            EXPECT_NE(rowText.find(std::string("`") + db::FieldClassName(type.fieldType) + "`"), std::string::npos)
                << rowText;
        }
        EXPECT_NE(separators.find("`" + character + "`"), std::string::npos)
            << "the separator rule does not name " << character;
    }
}

}  // namespace
