#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/ascii_name_index.h"

namespace {

// Names as a table's columns have them: letters of either case, bytes above
// 127 (which have no case), names that are prefixes of others, and a name
// given twice, whose first place counts.
TEST(AsciiNameIndex, FindsTheFirstPlaceOfANameWithAsciiCaseIgnored) {
    const std::vector<std::string> names = {"id", "Name", "NAME2", "name", "\xC4pfel", "\xE4pfel", "", "_x", "Id"};
    rtl::AsciiNameIndex index;
    for (size_t i = 0; i < names.size(); ++i) index.Add(names[i], static_cast<int>(i));

    const struct {
        const char* name;
        int place;
    } cases[] = {
        {"ID", 0},       {"iD", 0},       {"name", 1}, {"Name2", 2}, {"NAM", -1},   {"", 6},         {"\xC4pfel", 4},
        {"\xE4pfel", 5}, {"\xC4PFEL", 4}, {"_X", 7},   {"x", -1},    {"names", -1}, {"\xE4PFEL", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(index.Find(c.name), c.place) << "'" << c.name << "'";

    index.Clear();
    EXPECT_EQ(index.Find("id"), -1);
}

}  // namespace
