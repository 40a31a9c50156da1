// The recipe for a new column type, at the top of the table of column types,
// against the source tree: every file it names exists, so that a file moved
// or renamed fails here instead of sending the next reader to a place that
// is gone. A name with a placeholder (db/<name>_field.h) stands for the
// files of its folder that fit it, of which there must be one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_paths.h"

namespace {

// The header's opening comment, up to its first include.
std::string Recipe() {
    std::ifstream file(test::paths::SourceFile("csvtable/columns/types.h"), std::ios::binary);
    std::string recipe;
    for (std::string line; std::getline(file, line) && line.rfind("#include", 0) != 0;) {
        if (line.rfind("//", 0) == 0) recipe += line.substr(2) + "\n";
    }
    return recipe;
}

// The paths from the top of the tree that a text names: a word of letters,
// digits, "_", "." and placeholders in angle brackets, with a slash.
std::vector<std::string> PathsIn(const std::string& text) {
    static const std::regex path(R"((?:^|[\s(])((?:[a-z_]+/)+[A-Za-z0-9_.<>]*[A-Za-z0-9_>]))");
    std::vector<std::string> paths;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), path); match != std::sregex_iterator(); ++match) {
        std::string found = (*match)[1];
        // "types.cpp's": the possessive is no part of the name.
        if (const size_t quote = found.find('\''); quote != std::string::npos) found.erase(quote);
        paths.push_back(found);
    }
    return paths;
}

// Whether the path names a file or folder of the tree; a placeholder in the
// last part matches any text.
bool Exists(const std::string& relative) {
    const std::filesystem::path path(test::paths::SourceFile(relative));
    const std::string name = path.filename().string();
    if (name.find('<') == std::string::npos) return std::filesystem::exists(path);
    const std::regex pattern(std::regex_replace(name, std::regex(R"(<[^>]*>)"), "[A-Za-z0-9_]+"));
    if (!std::filesystem::is_directory(path.parent_path())) return false;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        if (std::regex_match(entry.path().filename().string(), pattern)) return true;
    }
    return false;
}

TEST(ColumnTypeRecipe, EveryFileItNamesExists) {
    const std::string recipe = Recipe();
    ASSERT_NE(recipe.find("A new column type"), std::string::npos) << "the recipe was not found";
    const std::vector<std::string> paths = PathsIn(recipe);
    ASSERT_FALSE(paths.empty()) << "the recipe names no file";
    for (const std::string& path : paths) EXPECT_TRUE(Exists(path)) << "the recipe names " << path << ", which is gone";
}

// The reading of names itself, on a table of texts: what it must find and
// what it must leave, and the placeholder's match.
TEST(ColumnTypeRecipe, ReadsPathsAsTheRecipeWritesThem) {
    struct Case {
        const char* text;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"  2. csvtable/columns/types.h: its row", {"csvtable/columns/types.h"}},
        {"(csvtable/columns/types.cpp's static_asserts)", {"csvtable/columns/types.cpp"}},
        {"7. db/<name>_field.h and db/<name>_field.cpp:", {"db/<name>_field.h", "db/<name>_field.cpp"}},
        {"rewrites\n tests/fuzz/corpus/fuzz_open_walk/extended_header_info_every_type\n",
         {"tests/fuzz/corpus/fuzz_open_walk/extended_header_info_every_type"}},
        {"Make<Name>Field, TField(TFieldType::...), row.Get<T>, 7 files.", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PathsIn(c.text), c.paths) << c.text;
    EXPECT_TRUE(Exists("db/<name>_field.h"));
    EXPECT_FALSE(Exists("db/<name>_no_such_file.h"));
    EXPECT_FALSE(Exists("csvtable/no_such_file.h"));
}

}  // namespace
