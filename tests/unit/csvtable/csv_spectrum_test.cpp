// The csv-spectrum suite (the npm package csv-spectrum, fetched into the build
// tree by cmake/CsvSpectrum.cmake): every CSV file of it, opened with no
// column defined (its header names the columns) and QuotedLineBreaks on,
// reads as the JSON beside it says: one object per row, the header's names
// as keys, every value as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "csvtable/csv_dataset.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSuite = test::paths::kCsvSpectrumDir;

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The rows of the file as the JSON of the suite lays them out.
nlohmann::json ReadWithTheTable(const fs::path& csv) {
    csvtable::TCsvDataSet table;
    table.SetFileName(csv.string());
    table.SetCsvFieldDef("");
    table.SetQuotedLineBreaks(true);
    table.OpenTable();
    nlohmann::json rows = nlohmann::json::array();
    for (table.MoveFirst(); !table.AtEnd(); table.MoveNext()) {
        nlohmann::json row = nlohmann::json::object();
        for (int i = 0; i < table.FieldCount(); ++i) row[table.Fields(i).FieldName()] = table.Fields(i).FieldAsString();
        rows.push_back(row);
    }
    table.CloseTable();
    return rows;
}

// The suite's expected rows. Its JSON is an array of one object per row,
// but for location_coordinates.json, which is its one row's object alone and
// gives the phone number as 1234567890 where the CSV beside it holds
// 2095257564: the suite's own slip, corrected here so that every other value
// of the file is still compared.
nlohmann::json ExpectedRows(const std::string& name, const fs::path& json) {
    nlohmann::json expected = nlohmann::json::parse(Read(json));
    if (expected.is_object()) expected = nlohmann::json::array({expected});
    if (name == "location_coordinates") {
        nlohmann::json& phone = expected.at(0).at("Contact Phone Number");
        EXPECT_EQ(phone, "1234567890") << "the suite's slip is gone: drop the correction";
        phone = "2095257564";
    }
    return expected;
}

TEST(CsvSpectrum, EveryFileReadsAsItsJsonSays) {
    ASSERT_TRUE(fs::is_directory(kSuite / "csvs"))
        << kSuite.string() << " is missing: configure the build with npm installed (cmake/CsvSpectrum.cmake)";
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSuite / "csvs")) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const nlohmann::json expected = ExpectedRows(name, kSuite / "json" / (name + ".json"));
        try {
            EXPECT_EQ(ReadWithTheTable(entry.path()), expected);
        } catch (const rtl::Exception& error) {
            ADD_FAILURE() << error.what();
        }
        ++files;
    }
    // The twelve files of the suite's version 2.0.0: comma_in_quotes, empty,
    // empty_crlf, escaped_quotes, json, location_coordinates, newlines,
    // newlines_crlf, quotes_and_newlines, simple, simple_crlf, utf8.
    EXPECT_EQ(files, 12);
}

}  // namespace
