/*
 * Searches a small open table by field names and values, and checks both the answer and the row
 * the cursor ends on. The fixture writes three rows whose cells include duplicates, an empty date
 * and unparsable text, and the tests look for them by exact text, by options, by several fields
 * and by typed value. The last test compares variants directly, since the searches without options
 * lean on the same equality.
 */
#include <gtest/gtest.h>

#include "tests/unit/csvtable/table_fixture.h"

namespace {

class LocateTest : public test::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        table->SetCsvFieldDef("NAME;A;B;N:%;D:@");
        table->SetSeparator(';');
        WriteFile("NAME;A;B;N;D\r\nfirst;x;1;7;\r\nabc;y;2;012;not a date\r\nabc;z;2;5;2005/01/31\r\n");
        table->OpenTable();
    }
    std::string Name() { return Field("NAME"); }
    std::string A() { return Field("A"); }
    db::TLocateOptions Options(bool caseInsensitive, bool prefix) { return {caseInsensitive, prefix}; }
};

TEST_F(LocateTest, FindsTheFirstRowHoldingTheValue) {
    EXPECT_TRUE(table->Locate("NAME", "abc"));
    EXPECT_EQ(A(), "y");
    EXPECT_FALSE(table->Locate("NAME", "ABC"));
    EXPECT_EQ(A(), "y");  // no match: the cursor stays
    EXPECT_TRUE(table->Locate("NAME", "ABC", Options(true, false)));
    // Back on row 0, so that "y" below shows the prefix search moved the cursor to row 1.
    table->MoveFirst();
    EXPECT_TRUE(table->Locate("NAME", "ab", Options(false, true)));
    EXPECT_EQ(A(), "y");
    EXPECT_FALSE(table->Locate("NAME", "ab"));
    EXPECT_FALSE(table->Locate("NAME", "\xc4", Options(true, false)));
}

TEST_F(LocateTest, SeveralFieldsTakeAnArrayOfValues) {
    // Two rows are named abc; only the second value, z, singles out row 2, counted from 0.
    EXPECT_TRUE(table->Locate("NAME;A", db::Variant(std::vector<db::Variant>{"abc", "z"})));
    EXPECT_EQ(table->RowNumber(), 2);
    // The cursor stands on row 2 and the match is row 1, so a search does not start at the cursor.
    // Field names may be parted by commas too, whatever the file's separator.
    EXPECT_TRUE(table->Locate("A,B", db::Variant(std::vector<db::Variant>{"y", "2"})));
    EXPECT_EQ(table->RowNumber(), 1);
    // Three fields with two values match nothing, without an error.
    EXPECT_FALSE(table->Locate("NAME;A;B", db::Variant(std::vector<db::Variant>{"abc", "z"})));
    EXPECT_FALSE(table->Locate("", "abc"));
    EXPECT_THROW(table->Locate("NAME, A", db::Variant(std::vector<db::Variant>{"abc", "z"})), db::EDatabaseError);
}

TEST_F(LocateTest, TypedColumnsCompareAsValues) {
    // The cell 012 is read as the integer 12.
    EXPECT_TRUE(table->Locate("N", int32_t{12}));
    EXPECT_EQ(table->RowNumber(), 1);
    // As a text prefix, 01 would have matched the cell 012.
    EXPECT_FALSE(table->Locate("N", "01", Options(false, true)));  // options are for text columns only
    // An empty date cell holds no date (so row 0 never matches a date); a
    // cell that does not parse holds the zero date.
    EXPECT_TRUE(table->Locate("D", db::DateTimeValue{0.0}));
    EXPECT_EQ(table->RowNumber(), 1);
    EXPECT_TRUE(table->Locate("D", db::Variant()));
    EXPECT_EQ(table->RowNumber(), 0);
}

// A value that is no text, searched in a text column, compares as a variant
// with the cell's text; with options its own text is matched as a text.
TEST_F(LocateTest, AValueThatIsNoTextMatchesATextColumnAsAVariantOrByItsText) {
    table->CloseTable();
    WriteFile("NAME;A;B;N;D\r\n12.5x;TRUE;;1;\r\n12;true;b;2;\r\n");
    table->OpenTable();
    EXPECT_TRUE(table->Locate("NAME", int32_t{12}));
    EXPECT_EQ(table->RowNumber(), 1);
    // The value's text, 12.5, begins the cell 12.5x; without options the whole cell has to equal
    // the number, so the next search fails.
    EXPECT_TRUE(table->Locate("NAME", 12.5, Options(false, true)));
    EXPECT_EQ(table->RowNumber(), 0);
    EXPECT_FALSE(table->Locate("NAME", 12.5));
    EXPECT_TRUE(table->Locate("A", true));
    EXPECT_EQ(table->RowNumber(), 0);
    table->MoveLast();
    EXPECT_TRUE(table->Locate("B", db::Variant(), Options(false, true)));  // an empty text begins with ""
    EXPECT_EQ(table->RowNumber(), 0);
    // Row 0's cell is an empty text, which does not equal a variant without a value.
    EXPECT_FALSE(table->Locate("B", db::Variant()));
}

TEST_F(LocateTest, AClosedTableFindsNothing) {
    table->CloseTable();
    EXPECT_FALSE(table->Locate("NAME", "abc"));
}

TEST(VariantEquality, KindsAndConversions) {
    using db::Variant;
    EXPECT_TRUE(Variant("abc") == Variant("abc"));
    EXPECT_FALSE(Variant("abc") == Variant("ABC"));
    EXPECT_TRUE(Variant(int32_t{12}) == Variant(12.0));
    EXPECT_TRUE(Variant("12") == Variant(int32_t{12}));
    EXPECT_FALSE(Variant("x") == Variant(int32_t{0}));
    EXPECT_TRUE(Variant(true) == Variant(int32_t{-1}));
    EXPECT_TRUE(Variant(false) == Variant("false"));
    EXPECT_TRUE(Variant() == Variant());
    EXPECT_FALSE(Variant() == Variant(""));
    EXPECT_EQ(Variant(2.5).ToText(), "2.5");
    // The whole part counts days from 1899-12-30, so 25569 is 1970-01-01, and .5 is noon.
    EXPECT_EQ(Variant(db::DateTimeValue{25569.5}).ToText(), "1970-01-01 12:00:00");
}

}  // namespace
