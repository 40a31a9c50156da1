/*
 * Checks how fields attach to the table and how their values are read, computed and written.
 * Fields can be declared by an owner and bound by name at open, or made by the table for as long
 * as it is open; one declared field is enough to stop the table from making others. Reading goes
 * from the record's cell through OnGetFieldData to the field, and calculated fields are filled for
 * each fetched record. Writing goes to the edit buffer, then with a post to the row and with a
 * close to the file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::MessageOf;
using test::TableTest;

// Fields declared by an owner, as a form declares them.
class DeclaredFieldsTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        // Size and table are set while the table is closed; the field names below are what the
        // open uses to find the definitions.
        for (auto* field : {&name, &mutex}) {
            field->SetSize(80);
            field->SetDataSet(table.get());
        }
        // The field name binds to the column. The component name in the next line is separate and
        // has no part in the lookup.
        name.SetFieldName("APPLICATIONNAME");
        name.SetName("CsvDataSet1APPLICATIONNAME");
        mutex.SetFieldName("MUTEX");
        WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\nNotepad,NpClass,NpMutex\r\n");
    }
    db::TStringField name;
    db::TStringField mutex;
};

TEST_F(DeclaredFieldsTest, DeclaredFieldsBindByNameAndNoOthersAreMade) {
    table->OpenTable();
    EXPECT_EQ(table->FieldCount(), 2);
    EXPECT_EQ(name.FieldAsString(), "Notepad");
    EXPECT_EQ(mutex.FieldAsString(), "NpMutex");
    // CLASSNAME is in the definition and in the file, but no field was declared for it, and
    // FindField answers null where FieldByName would throw.
    EXPECT_EQ(table->FindField("CLASSNAME"), nullptr);
    table->CloseTable();
    // Declared fields belong to their owner, so closing does not remove them.
    EXPECT_EQ(table->FieldCount(), 2);
}

TEST_F(DeclaredFieldsTest, ADeclaredFieldWithoutADefinitionFailsTheOpen) {
    // The fixture's two fields bind without trouble, so this one alone makes the open fail. As a
    // local it is gone before the fixture's table is.
    db::TStringField stray(10);
    stray.SetFieldName("OWNER");
    stray.SetDataSet(table.get());
    EXPECT_EQ(MessageOf<db::EDatabaseError>([&] { table->OpenTable(); }), "Field 'OWNER' not found");
    EXPECT_FALSE(table->Active());
}

TEST_F(DeclaredFieldsTest, FieldsAreDetachedWhicheverIsDestroyedFirst) {
    table->OpenTable();
    {
        db::TStringField shortLived(5);
        shortLived.SetFieldName("CLASSNAME");
    }
    // Destroys the open table while the fields are still attached. They must let go of it, or
    // their own destructors would later reach for a table that is gone.
    table.reset();
    EXPECT_EQ(name.DataSet(), nullptr);
}

TEST_F(TableTest, FieldsMadeAtOpenFollowTheDefinitionsAndGoAtClose) {
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\na,b,c\r\n");
    table->OpenTable();
    ASSERT_EQ(table->FieldCount(), 3);
    EXPECT_EQ(table->Fields(2).FieldName(), "MUTEX");
    // The definition gives no length, so the size is the default of 80.
    EXPECT_EQ(table->Fields(2).Size(), 80);
    EXPECT_EQ(table->Fields(2).Name(), "");
    table->CloseTable();
    // Fields made at open are destroyed at close, so a reference to one must not be kept beyond
    // it.
    EXPECT_EQ(table->FieldCount(), 0);
    EXPECT_THROW(table->FieldByName("MUTEX"), db::EDatabaseError);
}

TEST_F(TableTest, EmptyCellsAreEmptyTextButNotAValue) {
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\na,,\r\n");
    table->OpenTable();
    EXPECT_EQ(Field("MUTEX"), "");
    // The text is empty either way, so IsNull is the way to ask whether a cell holds anything.
    EXPECT_TRUE(table->FieldByName("MUTEX").IsNull());
    EXPECT_FALSE(table->FieldByName("APPLICATIONNAME").IsNull());
}

// A text field's text is read without its data form where the cell is its
// own value; it must be what the data form gives: the first Size bytes, up
// to a zero byte. Cells plain, padded, quoted, too long, empty and missing,
// read browsing, while editing and through OnGetFieldData.
TEST_F(TableTest, TheTextOfATextFieldIsItsDataFormUpToTheFirstZero) {
    // A length of 5 makes "toolongvalue" longer than its field, so the cut to "toolo" is covered
    // as well.
    table->SetCsvFieldDef("APPLICATIONNAME:$5,CLASSNAME,MUTEX");
    WriteFile(
        "APPLICATIONNAME,CLASSNAME,MUTEX\r\n"
        "abc,  b c  ,\"q,\"\"x\"\"\"\r\n"
        "toolongvalue,\"open,\r\n"
        ",\t\"\",\"\"\r\n"
        "x\r\n");
    const auto dataFormText = [](const db::TField& field) {
        // Filled with a byte that is not zero, so that a missing end of text would show and not be
        // hidden by a cleared buffer.
        std::vector<char> buffer(static_cast<size_t>(field.DataSize()), '\x7f');
        // "(none)" is no cell's text, so a field that refuses its data form fails the comparison
        // even where its text is empty.
        return field.GetData(buffer.data()) ? std::string(buffer.data()) : std::string("(none)");
    };
    // Goes through the rows with the normal cursor, so each record is fetched before its fields
    // are read both ways. The label tells the two passes apart in a failure.
    const auto compareAll = [&](const std::string& when) {
        for (table->MoveFirst(); !table->AtEnd(); table->MoveNext()) {
            for (int i = 0; i < table->FieldCount(); ++i) {
                const db::TField& field = table->Fields(i);
                EXPECT_EQ(field.FieldAsString(), dataFormText(field))
                    << when << ", row " << table->RowNumber() << ", " << field.FieldName();
            }
        }
    };
    table->OpenTable();
    EXPECT_EQ(AllRows(), (std::vector<std::string>{"abc|b c|q,\"x\"", "toolo|\"open,|", "||", "x||"}));
    compareAll("browsing");
    table->SetRowNumber(1);
    table->EditRow();
    // Blanks at the ends and quotes inside would be lost or misread if the cell were stored
    // without quoting, so this value tests the edit buffer's form too.
    table->FieldByName("CLASSNAME").SetFieldAsString("  a \"b\" ");
    EXPECT_EQ(Field("CLASSNAME"), dataFormText(table->FieldByName("CLASSNAME")));
    // Writing one cell must leave its neighbour in the same buffer as it was.
    EXPECT_EQ(Field("APPLICATIONNAME"), "toolo");
    table->CancelRow();
    // The handler's text stays in the buffer's cell: it marks a value once.
    table->OnGetFieldData = [](csvtable::TCustomCsvDataSet&, int, void*, const std::string& fieldName,
                               std::string& value) {
        if (fieldName == "MUTEX" && (value.empty() || value.back() != '!')) value += "!";
    };
    compareAll("with OnGetFieldData");
    table->MoveFirst();
    EXPECT_EQ(Field("MUTEX"), "q,\"x\"!");
}

TEST_F(TableTest, OnGetFieldDataMayReplaceAValueAndIsNotReenteredForTheSameRecord) {
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\na,b,c\r\n");
    // Counts the calls from outside; the read inside the handler would raise it further if the
    // handler were entered again.
    int calls = 0;
    table->OnGetFieldData = [&](csvtable::TCustomCsvDataSet& sender, int tag, void* data, const std::string& fieldName,
                                std::string& value) {
        ++calls;
        EXPECT_EQ(tag, 0);
        EXPECT_EQ(data, nullptr);
        // Reading another field of the same record from inside the handler
        // does not call the handler again.
        const std::string other = sender.FieldByName("MUTEX").FieldAsString();
        // Makes "b+c" on the first read. The result stays in the record's buffer, so the second
        // read starts from it and gives "b+c+c".
        if (fieldName == "CLASSNAME") value = value + "+" + other;
    };
    table->OpenTable();
    EXPECT_EQ(Field("CLASSNAME"), "b+c");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Field("CLASSNAME"), "b+c+c");
    // Replacing a value while reading is not an edit and must not cause a save.
    EXPECT_FALSE(table->Changed());
}

TEST_F(TableTest, CalculatedFieldsAreComputedForEveryFetchedRecord) {
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\na,b,c\r\nd,e,f\r\n");
    // Since the calculated field is declared, the table makes none itself, and the field it is
    // computed from has to be declared too.
    db::TStringField name(80);
    name.SetFieldName("APPLICATIONNAME");
    name.SetDataSet(table.get());
    db::TStringField both(20);
    both.SetFieldName("BOTH");
    both.SetFieldKind(db::TFieldKind::fkCalculated);
    both.SetDataSet(table.get());
    table->OnCalcFields = [&](db::TDataSet& dataSet) {
        // Calculation has a state of its own, in which a calculated field can be written without
        // an edit; outside it the same write is refused, as the last line shows.
        EXPECT_EQ(dataSet.State(), db::TDataSetState::dsCalcFields);
        both.SetFieldAsString(name.FieldAsString() + name.FieldAsString());
    };
    table->OpenTable();
    // The open has already fetched and calculated the first row; the move does the same for the
    // second.
    EXPECT_EQ(both.FieldAsString(), "aa");
    table->MoveNext();
    EXPECT_EQ(both.FieldAsString(), "dd");
    EXPECT_THROW(both.SetFieldAsString("x"), db::EDatabaseError);  // only while calculating
}

TEST_F(TableTest, AnErrorWhileCalculatingNamesTheRow) {
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\na,b,c\r\n");
    db::TStringField calc(5);
    calc.SetFieldName("CALC");
    calc.SetFieldKind(db::TFieldKind::fkCalculated);
    calc.SetDataSet(table.get());
    db::TStringField name(80);
    name.SetFieldName("APPLICATIONNAME");
    name.SetDataSet(table.get());
    // Opening fetches the first row and so runs the calculation. The exception comes out as the
    // table's own error, with the row number and the first message in it, and the table is closed
    // again.
    table->OnCalcFields = [](db::TDataSet&) { throw rtl::Exception("bad value"); };
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { table->OpenTable(); }),
              Path() + ": Problem reading row 0 bad value");
    EXPECT_FALSE(table->Active());
}

TEST_F(TableTest, WritingAFieldNeedsTheEditStateAndLandsInTheEditBuffer) {
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\r\na,b,c\r\n");
    table->OpenTable();
    // Holding the reference is fine while the table stays open, and it reads the edit buffer or
    // the row, depending on the state.
    auto& cls = table->FieldByName("CLASSNAME");
    EXPECT_THROW(cls.SetFieldAsString("x"), db::EDatabaseError);
    table->EditRow();
    // A comma in the value must not split the cell when it is read back.
    cls.SetFieldAsString("new,value");
    EXPECT_EQ(cls.FieldAsString(), "new,value");
    EXPECT_TRUE(table->Changed());
    table->CancelRow();
    // The cancel gives the old value back, but the change mark set by the write stays.
    EXPECT_EQ(cls.FieldAsString(), "b");
    EXPECT_TRUE(table->Changed());
}

TEST_F(TableTest, APostedChangeIsWrittenWholeAtClose) {
    // Lines end in a bare line feed here, and the save writes CR LF for the row that was not
    // touched as well.
    WriteFile("APPLICATIONNAME,CLASSNAME,MUTEX\nkeep,me,\nedit,me,\n");
    table->OpenTable();
    table->MoveNext();
    table->EditRow();
    // The value holds the separator and quotes, so the save has to quote the cell and double the
    // quotes inside it.
    table->FieldByName("MUTEX").SetFieldAsString("say \"hi\", now");
    table->PostRow();
    table->CloseTable();
    EXPECT_EQ(ReadFile(), "APPLICATIONNAME,CLASSNAME,MUTEX\r\nkeep,me,\r\nedit,me,\"say \"\"hi\"\", now\"\r\n");
    table->OpenTable();
    table->MoveLast();
    EXPECT_EQ(Field("MUTEX"), "say \"hi\", now");
}

TEST_F(TableTest, AFileWhoseHeaderHadAnotherOrderIsWrittenWithItsOwnHeader) {
    // The file has the columns in another order and lacks CLASSNAME.
    WriteFile("MUTEX,APPLICATIONNAME\r\nm,a\r\n");
    table->OpenTable();
    table->EditRow();
    table->FieldByName("CLASSNAME").SetFieldAsString("c");
    table->PostRow();
    table->CloseTable();
    // The file keeps its order, and the missing column is added at the end of header and row. Rows
    // written in the definition's order would put the cells under the wrong names.
    EXPECT_EQ(ReadFile(), "MUTEX,APPLICATIONNAME,CLASSNAME\r\nm,a,c\r\n");
    table->OpenTable();
    EXPECT_EQ(AllRows(), std::vector<std::string>{"a|c|m"});
}

}  // namespace
