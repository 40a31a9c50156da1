/*
 * Opens a CSV table under one column definition after another and checks the columns, cell values
 * and error texts that result. A definition is parsed by OpenTable and not by its setter, so the
 * tests set definitions, key columns and file contents first and expect faults from the open. One
 * table object serves a whole test, so settings made early, such as header validation switched
 * off, stay in force for the later opens. With an empty definition the columns come from the
 * file's first line, and the later tests follow what is then stored, saved and reported.
 */
#include <gtest/gtest.h>

#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::MessageOf;
using test::TableTest;

struct ColumnShape {
    std::string name;
    db::TFieldType type;
    int size;
    csvtable::CsvColumnKind kind;
};

class DefinitionsTest : public TableTest {
protected:
    // Copies the columns in index order into plain values, so the result stays usable after
    // CloseTable. FieldDef is dereferenced unchecked, so call this only once an open has defined
    // the columns.
    std::vector<ColumnShape> Shapes() {
        std::vector<ColumnShape> shapes;
        const auto& columns = table->Columns();
        for (int i = 0; i < columns.Count(); ++i) {
            const db::TFieldDef& def = *columns[i].FieldDef;
            shapes.push_back({def.Name(), def.DataType(), def.Size(), columns[i].Kind});
        }
        return shapes;
    }
    // Opens with a definition over a file holding only its header line.
    void OpenWith(const std::string& definition) {
        table->SetCsvFieldDef(definition);
        // With validation off, the header in the file need not name the columns of the definition
        // under test, so one file serves many definitions.
        table->SetValidateHeaderRow(false);
        table->OpenTable();
    }
};

TEST_F(DefinitionsTest, EntriesDefineTypedColumns) {
    using db::TFieldType;
    using K = csvtable::CsvColumnKind;
    // A text column without a readable length gets 80: "$", "$abc" and "Wide" all fall back to it.
    // "$$" introduces a hexadecimal length, so "$$1F" is 31. In "A;B:%" the colon separates name
    // from type and the semicolon stays in the name. Blanks before a name are dropped, but the one
    // in "SPACED :" is kept.
    const struct {
        const char* entry;
        ColumnShape shape;
    } cases[] = {
        {"NAME", {"NAME", TFieldType::ftString, 80, K::Text}},
        {"NAME:$20", {"NAME", TFieldType::ftString, 20, K::Text}},
        {"NAME;$20", {"NAME", TFieldType::ftString, 20, K::Text}},
        {"NAME:$$1F", {"NAME", TFieldType::ftString, 31, K::Text}},
        {"NAME:Wide", {"NAME", TFieldType::ftString, 80, K::Text}},
        {"NAME:$", {"NAME", TFieldType::ftString, 80, K::Text}},
        {"NAME:$abc", {"NAME", TFieldType::ftString, 80, K::Text}},
        {"NAME:%", {"NAME", TFieldType::ftInteger, 0, K::NumberOrTruth}},
        {"NAME:&", {"NAME", TFieldType::ftFloat, 0, K::NumberOrTruth}},
        {"NAME:!5", {"NAME", TFieldType::ftBoolean, 0, K::NumberOrTruth}},
        {"NAME:@", {"NAME", TFieldType::ftDateTime, 0, K::DateTimeText}},
        {"NAME:#", {"NAME", TFieldType::ftDateTime, 0, K::DateTimeHex}},
        {"NAME:-", {"NAME", TFieldType::ftDateTime, 0, K::DateTimeHexCorrected}},
        {"A;B:%", {"A;B", TFieldType::ftInteger, 0, K::NumberOrTruth}},
        {"  SPACED :$5 ", {"SPACED ", TFieldType::ftString, 5, K::Text}},
    };
    for (const auto& c : cases) {
        table->SetCsvFieldDef(c.entry);
        table->SetValidateHeaderRow(false);
        table->OpenTable();
        const auto shapes = Shapes();
        // An assertion rather than an expectation, because the lines below index shapes[0] and
        // must not run on an empty result.
        ASSERT_EQ(shapes.size(), 1u) << c.entry;
        EXPECT_EQ(shapes[0].name, c.shape.name) << c.entry;
        EXPECT_EQ(shapes[0].type, c.shape.type) << c.entry;
        EXPECT_EQ(shapes[0].size, c.shape.size) << c.entry;
        EXPECT_EQ(shapes[0].kind, c.shape.kind) << c.entry;
        table->CloseTable();
    }
}

TEST_F(DefinitionsTest, DefinitionFaults) {
    const struct {
        const char* definition;
        // A std::string and not a const char*, because the message for "NAME:" ends in a NUL
        // character, which a C string would lose from the comparison.
        std::string message;
    } cases[] = {
        {"NAME:20", "Invalid field type character: 2"},
        {"NAME:", std::string("Invalid field type character: ") + '\0'},
        {"A,,B", "Unexpected error parsing CSV Field Definitions"},
        {":$5", "Unexpected error parsing CSV Field Definitions"},
    };
    for (const auto& c : cases) {
        table->SetCsvFieldDef(c.definition);
        EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }), Path() + ": " + c.message)
            << c.definition;
    }
    std::string eighty;
    // Builds "C0,C1,...,C79": a comma precedes each name but the first, which gives 80 columns,
    // one more than a definition may have.
    for (int i = 0; i < 80; ++i) eighty += (i ? ",C" : "C") + std::to_string(i);
    table->SetCsvFieldDef(eighty);
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
              Path() + ": Unexpected error parsing CSV Field Definitions");
    // Cutting at the last comma removes ",C79" and leaves C0 to C78.
    table->SetCsvFieldDef(eighty.substr(0, eighty.rfind(',')));  // 79 columns are fine
    table->SetValidateHeaderRow(false);
    EXPECT_NO_THROW(table->OpenTable());
}

TEST_F(DefinitionsTest, ATextLengthOutsideWhatAFieldCanHoldIsRefused) {
    // Covers lengths below zero and above the range; "$$8000" is 32768. The refusal is a
    // db::EDatabaseError, and only part of its text is compared.
    for (const char* definition : {"A:$-1,B", "A:$-5,B", "A:$2147483647,B", "A:$$8000,B"}) {
        table->SetCsvFieldDef(definition);
        EXPECT_NE(MessageOf<db::EDatabaseError>([&] { table->OpenTable(); }).find("Invalid size"), std::string::npos)
            << definition;
        // A refused open must leave the table closed, which also lets the next definition be set
        // without a CloseTable.
        EXPECT_FALSE(table->Active()) << definition;
    }
    // Sizes inside the range open and read as usual; size 0 holds nothing.
    WriteFile("A,B\r\nhello,x\r\n");
    const struct {
        const char* definition;
        const char* value;
    } readable[] = {{"A:$2000,B", "hello"}, {"A:$3,B", "hel"}, {"A:$0,B", ""}};
    for (const auto& c : readable) {
        table->SetCsvFieldDef(c.definition);
        table->OpenTable();
        EXPECT_EQ(Field("A"), c.value) << c.definition;
        // The neighbour shows that cutting A shortens only A's value: with "$3" the rest of
        // "hello" does not spill into B.
        EXPECT_EQ(Field("B"), "x") << c.definition;
        table->CloseTable();
    }
}

TEST_F(DefinitionsTest, KeyColumns) {
    // Key names match in any letter case, and their order here differs from that of the columns
    // they mark.
    table->SetCsvKeyDef("mutex,ClassName");
    OpenWith(test::kListFieldDef);
    EXPECT_FALSE(table->Columns()[0].IsKey);
    EXPECT_TRUE(table->Columns()[1].IsKey);
    EXPECT_TRUE(table->Columns()[2].IsKey);
    table->CloseTable();

    // Names are not trimmed, so the blank after the comma becomes part of ' CLASSNAME'. Four names
    // are refused as a whole, before A is reported as undefined.
    const struct {
        const char* keyDef;
        const char* message;
    } faults[] = {
        {"MUTEX, CLASSNAME",
         "CsvKeyDef contains field ' CLASSNAME' which is not defined. InternalInitFieldDefs failed"},
        {"MUTEX,,CLASSNAME", "Internal Error parsing CsvKeyDef. InternalInitFieldDefs failed"},
        {"A,B,C,D", "Invalid CsvKeyDef property. InternalInitFieldDefs failed"},
    };
    for (const auto& c : faults) {
        table->SetCsvKeyDef(c.keyDef);
        EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }), Path() + ": " + c.message)
            << c.keyDef;
    }
}

TEST_F(DefinitionsTest, WithoutADefinitionTheFilesFirstLineDefinesTheColumns) {
    table->SetCsvFieldDef("");
    WriteFile("ID,NAME\r\n1,one\r\n");
    table->OpenTable();
    EXPECT_EQ(AllRows(), std::vector<std::string>{"1|one"});
    // The names taken from the file are not stored in the property, so the next open reads them
    // from the file again.
    EXPECT_EQ(table->CsvFieldDef(), "");
    table->CloseTable();

    // Header validation is still on here, so the line is matched as plain names: "ID:%" is looked
    // up whole and fails, although the same line defined the columns.
    WriteFile("ID:%,NAME\r\n1,one\r\n");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
              Path() + ": line 1: ProcessCsvHeaderRow: Field ID:% found in file, but not in field definitions");
}

TEST_F(DefinitionsTest, ATypedFirstLineThatDefinesTheColumnsIsWrittenBackWithItsTypes) {
    // The first line is not matched as a header, so its entries may carry
    // types; a save must keep them, or the next open reads every cell as text.
    table->SetCsvFieldDef("");
    table->SetValidateHeaderRow(false);
    WriteFile(" ID:% ,NAME,SEEN:@\r\n012,abc,x\r\nabc,def,\r\n");
    table->OpenTable();
    // "012" reads as the integer 12, while "abc" in the integer column and "x" in the date column
    // read as empty.
    const std::vector<std::string> rows{"12|abc|", "|def|"};
    ASSERT_EQ(AllRows(), rows);
    // Marks a change without editing a row, so the close saves. The header is written anew without
    // its outer blanks, but the untouched rows keep their text, "012" and "abc" included.
    table->SetChanged(true);
    table->CloseTable();
    EXPECT_EQ(ReadFile(), "ID:%,NAME,SEEN:@\r\n012,abc,x\r\nabc,def,\r\n");
    table->OpenTable();
    EXPECT_EQ(AllRows(), rows);
    EXPECT_EQ(Shapes()[0].type, db::TFieldType::ftInteger);
}

TEST_F(DefinitionsTest, WithoutADefinitionOrAFileThereIsNothingToDefineAndTheMessageSaysWhy) {
    table->SetCsvFieldDef("");
    const std::string message =
        Path() +
        ": Field Definition Error. CsvFieldDef, FieldDefs, and file contents must match: CsvFieldDef is empty and ";
    // Must come before the first WriteFile, while there is no file yet.
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }), message + "the file does not exist");
    WriteFile("\r\nID,NAME\r\n");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
              message + "the file's first line is empty");
    // The first line is still empty here, yet the missing header row is the reason given;
    // LoadsFromFile below takes precedence over the empty line in the same way.
    table->SetHasHeaderRow(false);
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
              message + "without HasHeaderRow the file's first line is a row");
    table->SetHasHeaderRow(true);
    table->SetLoadsFromFile(false);
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }), message + "LoadsFromFile is off");
}

TEST_F(DefinitionsTest, AnExtendedHeaderIsTheDefinitionLine) {
    table->SetCsvFieldDef("");
    table->SetExtendedHeaderInfo(true);
    WriteFile("ID:%,NAME:$30\r\n7,seven\r\n8,eight\r\n");
    table->OpenTable();
    // Unlike a plain first line, an extended header is stored as the definition, types and sizes
    // included.
    EXPECT_EQ(table->CsvFieldDef(), "ID:%,NAME:$30");
    EXPECT_EQ(Shapes()[0].type, db::TFieldType::ftInteger);
    EXPECT_EQ(Shapes()[1].size, 30);
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"7|seven", "8|eight"}));
    table->CloseTable();
    // The definition now set stays; the first line is still not a row.
    table->OpenTable();
    EXPECT_EQ(table->RecordCount(), 2);
}

TEST_F(DefinitionsTest, SettingTheSameDefinitionKeepsHeaderAndRows) {
    WriteFile("MUTEX,APPLICATIONNAME\r\nm,a\r\n");
    table->OpenTable();
    table->CloseTable();
    // Read after CloseTable, since the header row outlives the close. Setting an equal definition
    // must leave it alone, while a different one empties it.
    const std::string header = table->HeaderRow();
    table->SetCsvFieldDef(test::kListFieldDef);
    EXPECT_EQ(table->HeaderRow(), header);
    table->SetCsvFieldDef("APPLICATIONNAME");
    EXPECT_EQ(table->HeaderRow(), "");
}

TEST_F(DefinitionsTest, DefinitionsAreWorthStoringOnceADefinitionPassRan) {
    EXPECT_FALSE(table->StoreDefs());
    EXPECT_FALSE(table->IsFieldDefsStored());
    // An open between BeginLoading and EndLoading does not count as a definition pass; StoreDefs
    // turns true only after the open that follows.
    table->BeginLoading();
    table->OpenTable();
    table->CloseTable();
    table->EndLoading();
    EXPECT_FALSE(table->StoreDefs());
    table->OpenTable();
    EXPECT_TRUE(table->StoreDefs());
    EXPECT_TRUE(table->IsFieldDefsStored());
}

}  // namespace
