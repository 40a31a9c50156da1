// Objects a program keeps while the table closes and opens again: the fields
// the table made, the field definitions and the column records. Each stays a
// valid object as long as the table (the sanitizer build shows a read of
// freed memory); a field serves its column again when the new open has one of
// its name and type, else every use of it raises an error naming it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "csvtable/csvtable.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::MessageOf;
using Table = csvtable::TCsvDataSet;

const char* const kDefinition = "NAME:$20,AGE:%,BORN:@";
const char* const kFile =
    "NAME,AGE,BORN\r\n"
    "Ann,41,1984-03-01\r\n";
const char* const kNewFile =
    "NAME,AGE,BORN\r\n"
    "Zoe,29,2001-11-30\r\n";

// How the program took the field it keeps.
struct Hold {
    const char* name;
    std::function<db::TField&(Table&)> take;
};

const Hold kHolds[] = {
    {"FieldByName", [](Table& t) -> db::TField& { return t.FieldByName("AGE"); }},
    {"Fields(i)", [](Table& t) -> db::TField& { return t.Fields(1); }},
    {"FieldByName<TIntegerField>", [](Table& t) -> db::TField& { return t.FieldByName<db::TIntegerField>("AGE"); }},
};

// What happens to the table while it is closed, and what the kept AGE field
// gives after the reopen: its text, or (null) an error naming it.
struct Between {
    const char* name;
    const char* definition;
    const char* file;
    const char* ageAfter;
};

const Between kBetweens[] = {
    {"the file changed", kDefinition, kNewFile, "29"},
    {"the columns reordered, AGE kept", "BORN:@,AGE:%,NAME:$40", "BORN,AGE,NAME\r\n2001-11-30,29,Zoe\r\n", "29"},
    {"AGE dropped", "NAME:$20,BORN:@", "NAME,BORN\r\nZoe,2001-11-30\r\n", nullptr},
    {"AGE now text", "NAME:$20,AGE:$5,BORN:@", kNewFile, nullptr},
    {"AGE renamed", "NAME:$20,YEARS:%,BORN:@", "NAME,YEARS,BORN\r\nZoe,29,2001-11-30\r\n", nullptr},
};

class HeldObjectsTest : public test::TableTest {
protected:
    void OpenPeople(const char* definition, const char* file) { OpenPeople(*table, definition, file); }
    void OpenPeople(Table& people, const char* definition, const char* file) {
        WriteFile(file);
        people.SetFileName(Path());
        people.SetCsvFieldDef(definition);
        people.OpenTable();
    }
};

// Every read and write of a field without a column raises, naming the field.
void ExpectEveryUseRaisesNaming(Table& table, db::TField& field, const std::string& name) {
    const std::function<void()> uses[] = {
        [&] { (void)field.FieldAsString(); }, [&] { (void)field.IsNull(); }, [&] { (void)field.GetData(nullptr); },
        [&] { field.SetFieldAsString("7"); }, [&] { field.Clear(); },
    };
    table.EditRow();  // writes would be allowed
    for (const auto& use : uses) {
        const std::string message = MessageOf<db::EDatabaseError>(use);
        EXPECT_NE(message.find("Field '" + name + "' has no column"), std::string::npos) << message;
    }
    table.CancelRow();
}

TEST_F(HeldObjectsTest, AKeptFieldServesItsColumnAfterAReopenOrRaisesNamingItself) {
    for (const Hold& hold : kHolds) {
        for (const Between& between : kBetweens) {
            SCOPED_TRACE(std::string(hold.name) + ", " + between.name);
            Table people;
            OpenPeople(people, kDefinition, kFile);
            db::TField& age = hold.take(people);
            ASSERT_EQ(age.FieldAsString(), "41");
            people.CloseTable();
            OpenPeople(people, between.definition, between.file);
            if (between.ageAfter) {
                EXPECT_EQ(age.FieldAsString(), between.ageAfter);
                EXPECT_EQ(&age, &people.FieldByName("AGE"));
            } else {
                ExpectEveryUseRaisesNaming(people, age, "AGE");
                EXPECT_EQ(people.FieldByName("NAME").FieldAsString(), "Zoe");  // the other fields serve the new file
            }
        }
    }
}

TEST_F(HeldObjectsTest, AKeptFieldWritesIntoTheReopenedFile) {
    OpenPeople(kDefinition, kFile);
    db::TField& name = table->FieldByName("NAME");
    table->CloseTable();
    OpenPeople(kDefinition, kNewFile);
    table->EditRow();
    name.SetFieldAsString("Zia");
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(ReadFile(), "NAME,AGE,BORN\r\nZia,29,2001-11-30\r\n");
}

TEST_F(HeldObjectsTest, AFieldWhoseColumnCameBackServesAgain) {
    OpenPeople(kDefinition, kFile);
    auto& age = table->FieldByName<db::TIntegerField>("AGE");
    table->CloseTable();
    OpenPeople("NAME:$20,AGE:$5,BORN:@", kNewFile);
    EXPECT_NE(&table->FieldByName("AGE"), &age);  // the text column has a field of its own
    EXPECT_NE(MessageOf<db::EDatabaseError>([&] { (void)age.AsInteger(); }).find("AGE"), std::string::npos);
    table->CloseTable();
    // While closed it still raises: the last open had no column for it.
    EXPECT_NE(MessageOf<db::EDatabaseError>([&] { (void)age.IsNull(); }).find("AGE"), std::string::npos);
    OpenPeople(kDefinition, kNewFile);
    EXPECT_EQ(age.AsInteger(), 29);
    EXPECT_EQ(&table->FieldByName("AGE"), &age);
}

TEST_F(HeldObjectsTest, AKeptTextFieldTakesTheSizeOfTheNewDefinition) {
    OpenPeople("NAME:$2,AGE:%,BORN:@", kFile);
    db::TField& name = table->FieldByName("NAME");
    ASSERT_EQ(name.FieldAsString(), "An");
    table->CloseTable();
    OpenPeople(kDefinition, kNewFile);
    EXPECT_EQ(name.Size(), 20);
    EXPECT_EQ(name.FieldAsString(), "Zoe");
}

TEST_F(HeldObjectsTest, AKeptFieldRaisesOnceTheProgramDeclaresTheFields) {
    OpenPeople(kDefinition, kFile);
    db::TField& made = table->FieldByName("NAME");
    table->CloseTable();
    db::TStringField declared(20);
    declared.SetFieldName("NAME");
    declared.SetDataSet(table.get());
    OpenPeople(kDefinition, kNewFile);
    EXPECT_EQ(declared.FieldAsString(), "Zoe");
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { (void)made.FieldAsString(); }),
              "Field 'NAME' has no column: the dataset was opened again with the fields the program declared");
    table->CloseTable();
    declared.SetDataSet(nullptr);
}

TEST_F(HeldObjectsTest, AKeptFieldOfAClosedTableReadsNoValueAndRefusesWrites) {
    OpenPeople(kDefinition, kFile);
    db::TField& name = table->FieldByName("NAME");
    auto& age = table->FieldByName<db::TIntegerField>("AGE");
    table->CloseTable();
    EXPECT_EQ(table->FieldCount(), 0);
    EXPECT_TRUE(name.IsNull());
    EXPECT_EQ(name.FieldAsString(), "");
    EXPECT_EQ(age.AsInteger(), 0);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { name.SetFieldAsString("Cy"); }),
              "Dataset not in edit or insert mode");
}

TEST_F(HeldObjectsTest, AFailedReopenLeavesKeptFieldsUsableForTheNextOpen) {
    OpenPeople(kDefinition, kFile);
    db::TField& name = table->FieldByName("NAME");
    table->CloseTable();
    WriteFile("NAME,AGE,NOPE\r\nZoe,29,x\r\n");  // a header naming no column
    EXPECT_THROW(table->OpenTable(), rtl::Exception);
    EXPECT_TRUE(name.IsNull());
    OpenPeople(kDefinition, kNewFile);
    EXPECT_EQ(name.FieldAsString(), "Zoe");
}

TEST_F(HeldObjectsTest, KeptDefinitionsAndColumnRecordsStayValid) {
    OpenPeople(kDefinition, kFile);
    const db::TFieldDef& ageDef = table->FieldDefs()[1];
    const csvtable::TCsvColumnRecord& ageColumn = table->Columns()[1];
    table->CloseTable();

    OpenPeople(kDefinition, kNewFile);  // the same definition: the same objects
    EXPECT_EQ(&table->FieldDefs()[1], &ageDef);
    EXPECT_EQ(&table->Columns()[1], &ageColumn);
    EXPECT_EQ(ageColumn.FieldDef, &ageDef);
    table->CloseTable();

    // Without the column they keep describing it as it was.
    OpenPeople("NAME:$20,BORN:@", "NAME,BORN\r\nZoe,2001-11-30\r\n");
    table->CloseTable();
    table->SetCsvFieldDef("A,B");
    EXPECT_EQ(ageDef.Name(), "AGE");
    EXPECT_EQ(ageDef.DataType(), db::TFieldType::ftInteger);
    EXPECT_EQ(ageColumn.FieldDef, &ageDef);
    EXPECT_EQ(ageColumn.PhysicalIndex, 1);
}

}  // namespace
