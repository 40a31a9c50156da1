// Field definitions, field objects and their binding by name, values through
// fields, calculated fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/date_time_field.h"
#include "db/integer_field.h"
#include "db/string_field.h"
#include "rtl/date_time.h"
#include "rtl/format_settings.h"
#include "tests/unit/db/memory_table_fixture.h"

namespace {

using test::MessageOf;
using test::Rows;
using MemoryTable = test::MemoryTableTest;

// Messages are compared whole. The tables in these tests have no name, which would otherwise
// appear in front.
const std::string kOpen = "Cannot perform this operation on an open dataset";

// Fields are indexed from 0 but numbered from 1, in the order of the definitions.
TEST_F(MemoryTable, WithoutDeclaredFieldsEachDefinitionGetsAFieldThatLastsOneOpen) {
    table->OpenTable();
    ASSERT_EQ(table->FieldCount(), 2);
    // This reference must not be used after CloseTable, because the fields made by an open go away
    // with it.
    const db::TField& name = table->Fields(0);
    EXPECT_EQ(name.FieldName(), "NAME");
    EXPECT_EQ(name.DataType(), db::TFieldType::ftString);
    EXPECT_EQ(name.Size(), 20);
    EXPECT_EQ(name.FieldNo(), 1);
    EXPECT_EQ(name.DataSet(), table.get());
    EXPECT_NE(dynamic_cast<const db::TIntegerField*>(&table->Fields(1)), nullptr);
    EXPECT_EQ(table->Fields(1).FieldNo(), 2);
    table->CloseTable();
    EXPECT_EQ(table->FieldCount(), 0);
    EXPECT_EQ(table->FindField("NAME"), nullptr);
}

// A single declared field is enough to stop the open from making fields of its own, so columns
// without a declared field cannot be reached by name. The field number is 0 while the field is not
// bound.
TEST_F(MemoryTable, DeclaredFieldsAreBoundByNameWithLetterCaseIgnored) {
    db::TStringField name(20);
    name.SetFieldName("name");
    name.SetDataSet(table.get());
    table->OpenTable();
    EXPECT_EQ(table->FieldCount(), 1);  // none is made for NUMBER
    EXPECT_EQ(table->FindField("NUMBER"), nullptr);
    EXPECT_EQ(&table->FieldByName("NAME"), &name);
    EXPECT_EQ(name.FieldNo(), 1);
    EXPECT_EQ(name.FieldAsString(), "r0");
    table->MoveNext();
    EXPECT_EQ(name.FieldAsString(), "r1");
    table->CloseTable();
    EXPECT_EQ(name.FieldNo(), 0);
    EXPECT_EQ(table->FieldCount(), 1);  // a declared field stays with its dataset
}

// In the mismatch message the expected type is that of the field object and the actual type is
// that of the definition.
TEST(FieldBinding, AnOpenFailsForADeclaredFieldWithoutADefinitionOfItsType) {
    const struct {
        const char* fieldName;
        const char* message;
    } cases[] = {
        {"MISSING", "Field 'MISSING' not found"},
        {"NUMBER", "Type mismatch for field 'NUMBER', expecting: String actual: Integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fieldName);
        auto table = test::NewMemoryTable();
        db::TStringField field(20);
        field.SetFieldName(c.fieldName);
        field.SetDataSet(table.get());
        EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->OpenTable(); }), c.message);
        // The failed open must leave the table closed, since a field refuses a new name while its
        // dataset is open.
        EXPECT_FALSE(table->Active());
        field.SetFieldName("NAME");  // mended while closed, the next open binds it
        table->OpenTable();
        EXPECT_EQ(field.FieldAsString(), "r0");
    }
}

TEST_F(MemoryTable, FieldByNameNamesTheFieldThatIsNotThere) {
    table->OpenTable();
    EXPECT_EQ(&table->FieldByName("number"), &table->Fields(1));
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->FieldByName("NOPE"); }), "Field 'NOPE' not found");
    // Once the dataset has a name, its messages begin with it.
    table->SetName("Table1");
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->FieldByName("NOPE"); }), "Table1: Field 'NOPE' not found");
}

// Each refused call must also leave the field as it was, which the checks of the name and the
// dataset confirm before the table is closed.
TEST_F(MemoryTable, AFieldChangesOnlyWhileItsDatasetIsClosed) {
    db::TStringField name(20);
    name.SetFieldName("NAME");
    name.SetDataSet(table.get());
    table->OpenTable();
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { name.SetFieldName("OTHER"); }), kOpen);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { name.SetSize(10); }), kOpen);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { name.SetFieldKind(db::TFieldKind::fkCalculated); }), kOpen);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { name.SetDataSet(nullptr); }), kOpen);
    db::TIntegerField number;
    number.SetFieldName("NUMBER");
    // The state that counts here is that of the dataset being joined, as this field belongs to
    // none yet.
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { number.SetDataSet(table.get()); }), kOpen);
    EXPECT_EQ(number.DataSet(), nullptr);
    EXPECT_EQ(name.FieldName(), "NAME");
    table->CloseTable();
    name.SetDataSet(nullptr);
    EXPECT_EQ(table->FieldCount(), 0);
}

TEST(FieldBinding, AFieldAndItsDatasetMayEndInEitherOrder) {
    auto table = test::NewMemoryTable();
    {
        db::TStringField name(20);
        name.SetFieldName("NAME");
        name.SetDataSet(table.get());
        EXPECT_EQ(table->FieldCount(), 1);
    }
    // The ended field has taken itself off the table's list, which would otherwise keep a pointer
    // to a dead object.
    EXPECT_EQ(table->FieldCount(), 0);
    db::TStringField name(20);
    name.SetFieldName("NAME");
    name.SetDataSet(table.get());
    table->OpenTable();
    // The table ends while open and with the field bound. It has to clear the field's link to it,
    // so that a later read throws instead of following a dangling pointer, and so that the field
    // can end after it.
    table.reset();
    EXPECT_EQ(name.DataSet(), nullptr);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { name.FieldAsString(); }), "Field 'NAME' has no dataset");
}

// Reads through a field see the record being edited at once, while the stored row is checked only
// after the post. A null value shows as empty text.
TEST_F(MemoryTable, FieldsReadAndWriteTheRecordBeingEdited) {
    table->OpenTable();
    table->EditRow();
    auto& number = dynamic_cast<db::TIntegerField&>(table->FieldByName("NUMBER"));
    EXPECT_FALSE(number.IsNull());
    number.Clear();
    EXPECT_TRUE(number.IsNull());
    EXPECT_EQ(number.FieldAsString(), "");
    number.SetFieldAsString("42");
    table->FieldByName("NAME").SetFieldAsString(std::string(30, 'x'));  // cut to the field's size
    EXPECT_EQ(Name(), std::string(20, 'x'));
    table->PostRow();
    EXPECT_EQ(table->StoredRows().front(), std::string(20, 'x') + "|42");
}

TEST_F(MemoryTable, AWrittenValueIsAnnouncedToTheObserversThenToTheField) {
    table->OpenTable();
    db::TField& name = table->FieldByName("NAME");
    Rows heard;
    // The handler reads the field, so this also shows that the new value is in place before
    // OnChange is called.
    name.OnChange = [&](db::TField& field) { heard.push_back(std::string("OnChange ").append(field.FieldAsString())); };
    table->AddObserver([&](db::TDataEvent event, const db::TField* field) {
        // Notices of other kinds are passed over so that they cannot disturb the expected list.
        if (event == db::TDataEvent::deFieldChange) heard.push_back("deFieldChange " + field->FieldName());
    });
    table->EditRow();
    name.SetFieldAsString("x");
    EXPECT_EQ(heard, (Rows{"deFieldChange NAME", "OnChange x"}));
}

// The separator is looked up at each conversion, not kept by the field, so the same stored value
// shows differently once the settings change. The field also reads the point between time fields,
// which csvtable::ParseAsciiDateTime refuses.
TEST(DateTimeField, ShowsAndReadsTheTimeSeparatorOfTheFormatSettings) {
    test::MemoryDataSet table({{"AT", db::TFieldType::ftDateTime}});
    table.OpenTable();
    table.AppendRow();
    auto& at = dynamic_cast<db::TDateTimeField&>(table.FieldByName("AT"));
    at.SetAsDateTime(*rtl::TryEncodeDateTime(2005, 1, 31, 12, 34, 56, 0));
    EXPECT_EQ(at.FieldAsString(), "2005-01-31 12:34:56");
    rtl::ScopedFormatSettings dots({'.', ',', '.'});
    EXPECT_EQ(at.FieldAsString(), "2005-01-31 12.34.56");
    at.SetFieldAsString("2006-02-01 01.02.03");
    EXPECT_EQ(at.FieldAsString(), "2006-02-01 01.02.03");
}

// NAME and NUMBER from the rows; DOUBLED and LABEL calculated for each record.
class CalculatedFields : public test::MemoryTableTest {
protected:
    // The fields are configured and attached while the table is still closed, because an open
    // dataset refuses both.
    void SetUp() override {
        name.SetFieldName("NAME");
        number.SetFieldName("NUMBER");
        doubled.SetFieldName("DOUBLED");
        doubled.SetFieldKind(db::TFieldKind::fkCalculated);
        label.SetFieldName("LABEL");
        label.SetFieldKind(db::TFieldKind::fkCalculated);
        for (db::TField* field : std::vector<db::TField*>{&name, &number, &doubled, &label}) {
            field->SetDataSet(table.get());
        }
        // The dataset is in dsCalcFields while this runs, and that state is what lets calculated
        // fields be written.
        table->OnCalcFields = [this](db::TDataSet& dataSet) {
            EXPECT_EQ(dataSet.State(), db::TDataSetState::dsCalcFields);
            doubled.SetAsInteger(number.AsInteger() * 2);
            label.SetFieldAsString(std::string("#").append(name.FieldAsString()));
        };
    }
    // Each record adds its two calculated texts and a blank, so a record whose calculated fields
    // are null leaves just the blank.
    std::string Walk() {
        std::string walk;
        for (table->MoveFirst(); !table->AtEnd(); table->MoveNext()) {
            walk += doubled.FieldAsString() + label.FieldAsString() + " ";
        }
        return walk;
    }

    db::TStringField name{20};
    db::TIntegerField number;
    db::TIntegerField doubled;
    db::TStringField label{10};
};

// The values differ from record to record, so results held in a place shared by the fetched
// records would show up as repeats.
TEST_F(CalculatedFields, AreComputedForEveryFetchedRecordEachInItsOwnPlace) {
    table->OpenTable();
    EXPECT_EQ(Walk(), "0#r0 2#r1 4#r2 6#r3 8#r4 ");
    EXPECT_EQ(table->FieldDefs().Count(), 2);  // calculated fields have no definition
}

TEST_F(CalculatedFields, AreLeftNullWithoutAutoCalcFields) {
    table->AutoCalcFields = false;
    table->OpenTable();
    // Five records without calculated values leave five blanks.
    EXPECT_EQ(Walk(), "     ");
    EXPECT_TRUE(doubled.IsNull());
}

TEST_F(CalculatedFields, AreWrittenOnlyByTheCalculation) {
    table->OpenTable();
    table->MoveNext();
    table->EditRow();
    // The table is in edit mode, yet the write is refused with this message, since a calculated
    // field accepts values only during the calculation. The 2 read afterwards is r1's number 1
    // doubled.
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { doubled.SetAsInteger(7); }), "Dataset not in edit or insert mode");
    EXPECT_EQ(doubled.AsInteger(), 2);
}

TEST_F(CalculatedFields, AFailingCalculationReachesTheCallerAndLeavesTheStateAsItWas) {
    // With one record buffer r2 is not fetched ahead, so the failure comes with the second
    // MoveNext and not while the table opens.
    table->SetBufferCount(1);
    // Replaces the handler from SetUp, so only the failure matters here and nothing is calculated.
    table->OnCalcFields = [this](db::TDataSet&) {
        if (number.AsInteger() == 2) throw rtl::Exception("no calculation for r2");
    };
    table->OpenTable();
    table->MoveNext();
    EXPECT_EQ(MessageOf<rtl::Exception>([&] { table->MoveNext(); }), "no calculation for r2");
    // The state must return from dsCalcFields to browsing although the handler threw, and the
    // current record must still be r1.
    EXPECT_EQ(table->State(), db::TDataSetState::dsBrowse);
    EXPECT_EQ(name.FieldAsString(), "r1");
}

// The largest text size is 32767, so one more is refused, as is a negative size. The count of 1 at
// the end shows that refused definitions leave nothing behind.
TEST(FieldDefs, NamesAreUniqueWithCaseIgnoredAndTextSizesBounded) {
    auto table = test::NewMemoryTable();
    db::TFieldDefs& defs = table->FieldDefs();
    defs.Add("Name", db::TFieldType::ftString, 10);
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { defs.Add("NAME", db::TFieldType::ftInteger); }),
              "Duplicate field name 'NAME'");
    EXPECT_EQ(
        MessageOf<db::EDatabaseError>([&] { defs.Add("WIDE", db::TFieldType::ftString, db::kMaxStringFieldSize + 1); }),
        "Invalid size 32768 of field 'WIDE'");
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { defs.Add("NEGATIVE", db::TFieldType::ftString, -1); }),
              "Invalid size -1 of field 'NEGATIVE'");
    EXPECT_EQ(defs.Count(), 1);
    EXPECT_EQ(defs.Find("name")->FieldNo(), 1);
}

TEST(FieldDefs, TheDatasetHearsOfEveryChangeButThoseMadeWhileLoading) {
    auto table = test::NewMemoryTable();
    db::TFieldDefs& defs = table->FieldDefs();
    defs.Add("A", db::TFieldType::ftInteger);
    defs.Clear();
    defs.Clear();  // nothing there: nothing changes
    // The first Add and the first Clear make two notices.
    EXPECT_EQ(table->fieldDefsChanges, 2);
    table->BeginLoading();
    defs.Add("B", db::TFieldType::ftInteger);
    defs.Clear();
    table->EndLoading();
    // Ending the load sends no belated notice for the changes made during it, so the count stays
    // at 2.
    EXPECT_EQ(table->fieldDefsChanges, 2);
}

}  // namespace
