// Errors met while a file or a list of lines is read name their place: the
// file and the line as an editor counts it, in front of the message, and the
// line in the error's Line().
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rtl/exception.h"
#include "rtl/lines.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::TableTest;

const std::string kHeader = "APPLICATIONNAME,CLASSNAME,MUTEX\r\n";

// What an action raised: the class (most derived of those the engine
// raises), the message and the line.
struct Raised {
    std::string kind = "nothing";
    std::string message;
    int line = -1;
};

Raised RaisedBy(const std::function<void()>& action) {
    Raised raised;
    try {
        action();
    } catch (const rtl::Exception& error) {
        raised.kind = dynamic_cast<const csvtable::ECsvDataSetError*>(&error) ? "ECsvDataSetError"
                      : dynamic_cast<const db::EDatabaseError*>(&error)       ? "EDatabaseError"
                      : dynamic_cast<const rtl::ERangeError*>(&error)         ? "ERangeError"
                      : dynamic_cast<const rtl::EFOpenError*>(&error)         ? "EFOpenError"
                                                                              : "Exception";
        raised.message = error.Message();
        raised.line = error.Line();
    }
    return raised;
}

struct BadFile {
    const char* name;
    std::string content;
    std::function<void(csvtable::TCsvDataSet&)> configure;
    const char* kind;
    int line;
    // The message after "<file>: line <n>: ".
    std::string text;
};

TEST_F(TableTest, EveryErrorOfReadingAFileNamesTheFileAndTheLine) {
    const auto none = [](csvtable::TCsvDataSet&) {};
    std::string cells81 = std::string(80, ',');
    const BadFile cases[] = {
        // A byte order mark is no line; a lone CR and a lone LF end lines as
        // CR LF does; empty and special lines count.
        {"a line too long at line 7",
         "\xEF\xBB\xBF" + kHeader + "a,b,c\r\n\r\n>>note\nd,e,f\rg,h,i\r\n" + std::string(2047, 'x') + "\r\nj,k,l\r\n",
         none, "ECsvDataSetError", 7, "CSV string is too long: " + std::string(40, 'x') + "..."},
        {"81 cells at line 3", kHeader + "a,b,c\r\n" + cells81 + "\r\n", none, "ERangeError", 3,
         "CsvData - Internal Limit of MAXCOLUMNS (80) reached. CSV Data has too many columns"},
        {"an empty header name", "APPLICATIONNAME,,MUTEX\r\na,b,c\r\n", none, "ECsvDataSetError", 1,
         "Error processing first line of CSV file"},
        {"a header name that is no column", "APPLICATIONNAME,CLASS,MUTEX\r\n", none, "ECsvDataSetError", 1,
         "ProcessCsvHeaderRow: Field CLASS found in file, but not in field definitions"},
        {"a header of 81 cells", cells81 + "\r\n", none, "ERangeError", 1,
         "CsvData - Internal Limit of MAXCOLUMNS (80) reached. CSV Data has too many columns"},
        {"a definition line with a bad type", "ID:%,NAME:9\r\n1,a\r\n",
         [](csvtable::TCsvDataSet& t) {
             t.SetCsvFieldDef("");
             t.SetExtendedHeaderInfo(true);
         },
         "ECsvDataSetError", 1, "Invalid field type character: 9"},
        {"a first line defining one column twice", "ID,id\r\n1,a\r\n",
         [](csvtable::TCsvDataSet& t) { t.SetCsvFieldDef(""); }, "EDatabaseError", 1, "Duplicate field name 'id'"},
    };
    for (const BadFile& c : cases) {
        table = std::make_unique<csvtable::TCsvDataSet>();
        table->SetCsvFieldDef(test::kListFieldDef);
        table->SetFileName(Path());
        c.configure(*table);
        WriteFile(c.content);
        const Raised raised = RaisedBy([&] { table->OpenTable(); });
        EXPECT_EQ(raised.kind, c.kind) << c.name;
        EXPECT_EQ(raised.line, c.line) << c.name;
        EXPECT_EQ(raised.message, Path() + ": line " + std::to_string(c.line) + ": " + c.text) << c.name;
        EXPECT_FALSE(table->Active()) << c.name;
    }
}

TEST_F(TableTest, ErrorsThatLieOnNoLineOfTheFileNameNone) {
    // A definition of the table's own, not of the file.
    table->SetCsvFieldDef("A,B,");
    Raised raised = RaisedBy([&] { table->OpenTable(); });
    EXPECT_EQ(raised.message, Path() + ": Unexpected error parsing CSV Field Definitions");
    EXPECT_EQ(raised.line, 0);

    // A file that cannot be read: the platform's error names the file.
    WriteFile(kHeader);
    test::FaultInjectingFileSystem fileSystem(rtl::DefaultFileSystem());
    fileSystem.FailCallsOn(test::FileCall::Open, Path(), test::Fault::IoError);
    table->SetCsvFieldDef(test::kListFieldDef);
    table->SetFileSystem(fileSystem);
    raised = RaisedBy([&] { table->OpenTable(); });
    EXPECT_EQ(raised.kind, "EFOpenError");
    EXPECT_NE(raised.message.find(Path()), std::string::npos) << raised.message;
    EXPECT_EQ(raised.line, 0);
}

TEST_F(TableTest, AnErrorOfAListNamesItsLineInTheList) {
    WriteFile(kHeader + "a,b,c\r\n");
    table->OpenTable();
    const struct {
        const char* name;
        rtl::TStringList lines;
        int line;
        std::string text;
    } cases[] = {
        {"a line too long",
         {kHeader.substr(0, kHeader.size() - 2), "d,e,f", std::string(2047, 'y')},
         3,
         "CSV string is too long: " + std::string(40, 'y') + "..."},
        {"a line break in a line",
         {"d,e,f", "g,h\r\n,i"},
         2,
         "CSV line holds a line break or a NUL byte: g,h\r\n,i..."},
    };
    for (const auto& c : cases) {
        const Raised raised = RaisedBy([&] { table->AddRowsFromList(c.lines); });
        EXPECT_EQ(raised.line, c.line) << c.name;
        EXPECT_EQ(raised.message, Path() + ": line " + std::to_string(c.line) + " of the list: " + c.text) << c.name;
    }
    EXPECT_EQ(AllRows(), std::vector<std::string>{"a|b|c"});
}

}  // namespace
