/*
 * Gives each test a table that is set up but not opened, tied to a path in the test's own folder.
 * A test writes the file's bytes first, opens the table itself, then compares the rows the table
 * shows or the raw bytes on disk. The folder is declared before the table, so the table is
 * destroyed first.
 */
#pragma once
// A table over a file in a fresh folder, with the list program's settings
// unless a test changes them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "csvtable/csv_dataset.h"
#include "db/string_field.h"
#include "tests/support/message_of.h"
#include "tests/support/temp_folder.h"

namespace test {

inline constexpr const char* kListFieldDef = "APPLICATIONNAME,CLASSNAME,MUTEX";

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        table = std::make_unique<csvtable::TCsvDataSet>();
        table->SetCsvFieldDef(kListFieldDef);
        table->SetFileName(Path());
    }

    std::string Path(const std::string& name = "list.csv") const { return folder.Path(name); }

    void WriteFile(const std::string& content, const std::string& name = "list.csv") const {
        // Binary mode keeps CR LF and lone line ends as given. The temporary stream closes at the
        // end of the statement, so the bytes are there for the next open.
        std::ofstream(Path(name), std::ios::binary) << content;
    }

    std::string ReadFile(const std::string& name = "list.csv") const {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    // The text of every field of every row of the table, fields joined by "|".
    static std::vector<std::string> AllRowsOf(csvtable::TCsvDataSet& dataSet) {
        std::vector<std::string> rows;
        // Moves the table's own cursor and leaves it past the last row, so select a row again
        // before editing.
        for (dataSet.MoveFirst(); !dataSet.AtEnd(); dataSet.MoveNext()) {
            std::string row;
            for (int i = 0; i < dataSet.FieldCount(); ++i) {
                if (i > 0) row += "|";
                row += dataSet.Fields(i).FieldAsString();
            }
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<std::string> AllRows() { return AllRowsOf(*table); }

    std::string Field(const std::string& name) { return table->FieldByName(name).FieldAsString(); }

    TempFolder folder;
    std::unique_ptr<csvtable::TCsvDataSet> table;
};

}  // namespace test
