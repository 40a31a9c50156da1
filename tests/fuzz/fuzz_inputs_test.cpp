// The fuzz inputs that are not C++ (the dictionary of fuzz_open_walk and its
// seed generator) against the engine's table of column types: a new type must
// reach the fuzzer through them too.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "csvtable/columns/types.h"

namespace {

std::string FileText(const std::string& name) {
    std::ifstream in(std::string(APPCLOSER_FUZZ_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The bytes of a quoted literal starting at text[begin] (the quote), with the
// escapes that the dictionary and Python's bytes literals share: \\, \" and
// \xNN; any other escape is kept as it stands.
std::string LiteralAt(const std::string& text, size_t begin) {
    std::string bytes;
    for (size_t i = begin + 1; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            bytes += text[i];
        } else if (text[i + 1] == 'x' && i + 3 < text.size()) {
            bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else if (text[i + 1] == '\\' || text[i + 1] == '"') {
            bytes += text[++i];
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

// The entry of an extended header that gives a column that type: ":%".
std::string TypedMark(const csvtable::CsvColumnType& type) { return std::string(":") + type.character; }

TEST(FuzzInputs, TheDictionaryHoldsTheMarkOfEveryColumnType) {
    const std::string dictionary = FileText("fuzz_open_walk.dict");
    ASSERT_FALSE(dictionary.empty());
    std::vector<std::string> tokens;
    std::istringstream lines(dictionary);
    for (std::string line; std::getline(lines, line);) {
        const size_t quote = line.find("=\"");
        if (line.empty() || line[0] == '#' || quote == std::string::npos) continue;
        tokens.push_back(LiteralAt(line, quote + 1));
    }
    for (const csvtable::CsvColumnType& type : csvtable::kCsvColumnTypes) {
        EXPECT_TRUE(std::find(tokens.begin(), tokens.end(), TypedMark(type)) != tokens.end())
            << "fuzz_open_walk.dict has no token \"" << TypedMark(type) << "\"";
    }
}

TEST(FuzzInputs, TheSeedOfEveryTypeDefinesAColumnOfEveryColumnType) {
    const std::string generator = FileText("make_open_walk_seeds.py");
    const size_t seed = generator.find("\"extended_header_info_every_type\"");
    ASSERT_NE(seed, std::string::npos) << "make_open_walk_seeds.py has no seed extended_header_info_every_type";
    const size_t literal = generator.find("b\"", seed);
    ASSERT_NE(literal, std::string::npos);
    // The seed's first line, the extended header that defines its columns.
    const std::string header = LiteralAt(generator, literal + 1);
    for (const csvtable::CsvColumnType& type : csvtable::kCsvColumnTypes) {
        EXPECT_TRUE(header.find(TypedMark(type)) != std::string::npos)
            << "the first line of extended_header_info_every_type, " << header << ", has no entry of type \""
            << type.character << "\"";
    }
}

}  // namespace
