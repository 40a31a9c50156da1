// The record length and the cells of a record are settings: the defaults
// refuse what they always refused, raised limits open longer and wider
// files, and what a raised table writes it reads back the same.
#include <gtest/gtest.h>

#include <string>

#include "csvtable/csv_dataset.h"
#include "rtl/exception.h"
#include "tests/unit/csvtable/table_fixture.h"

namespace {

using test::MessageOf;

class LimitsTest : public test::TableTest {
protected:
    // A header of count columns C0, C1, ... and one row whose cell k is "vk".
    static std::string WideFile(int count) {
        std::string header, row;
        // Appended piece by piece: g++ 12 wrongly warns about "C" + text.
        for (int k = 0; k < count; ++k) {
            if (k > 0) {
                header += ',';
                row += ',';
            }
            header.append("C").append(std::to_string(k));
            row.append("v").append(std::to_string(k));
        }
        return header + "\r\n" + row + "\r\n";
    }
};

TEST_F(LimitsTest, TheDefaultsRefuseALongRecordAndTooManyCells) {
    WriteFile("NOTE\r\n" + std::string(3000, 'n') + "\r\n");
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { csvtable::TCsvDataSet table(Path()); }),
              Path() + ": line 2: CSV string is too long: " + std::string(40, 'n') + "...");
    WriteFile(WideFile(100));
    EXPECT_EQ(MessageOf<rtl::ERangeError>([&] { csvtable::TCsvDataSet table(Path()); }),
              Path() + ": line 1: CsvData - Internal Limit of MAXCOLUMNS (80) reached. CSV Data has too many columns");
}

TEST_F(LimitsTest, RaisedLimitsOpenALongCellAndAHundredColumnsAndKeepThemWhole) {
    const std::string note(3000, 'n');
    WriteFile("ID,NOTE\r\n1," + note + "\r\n");
    {
        csvtable::TCsvDataSet table(Path(), {.maxRecordLength = 4000});
        EXPECT_EQ(table.FieldByName("NOTE").Size(), 4000);  // the header's columns follow the limit
        EXPECT_EQ(table.FieldByName("NOTE").FieldAsString(), note);
        // A row may grow up to the limit, not beyond it.
        table.EditRow();
        table.FieldByName("ID").SetFieldAsString(std::string(999, 'i'));  // 999 + 1 + 3000 bytes
        EXPECT_NE(MessageOf<csvtable::ECsvDataSetError>([&] {
                      table.FieldByName("ID").SetFieldAsString(std::string(1000, 'i'));
                  }).find("CSV string is too long"),
                  std::string::npos);
        table.PostRow();
    }
    csvtable::TCsvDataSet reread(Path(), {.maxRecordLength = 4000});
    EXPECT_EQ(reread.FieldByName("ID").FieldAsString(), std::string(999, 'i'));
    EXPECT_EQ(reread.FieldByName("NOTE").FieldAsString(), note);

    WriteFile(WideFile(100));
    csvtable::TCsvDataSet wide(Path(), {.maxRecordCells = 101});
    EXPECT_EQ(wide.FieldCount(), 100);
    EXPECT_EQ(wide.FieldByName("C99").FieldAsString(), "v99");
    EXPECT_EQ(wide.ColumnTextOfRow(0, 99), "v99");
    EXPECT_EQ(wide.ColumnTextOfRow(0, 101), "");
    EXPECT_EQ(wide.ColumnTextOfRow(0, 102), "<ERROR>");
    // A definition gives one column fewer than a record holds cells.
    wide.CloseTable();
    wide.SetMaxRecordCells(100);
    EXPECT_EQ(MessageOf<csvtable::ECsvDataSetError>([&] { wide.OpenTable(); }),
              Path() + ": line 1: Unexpected error parsing CSV Field Definitions");
}

TEST_F(LimitsTest, TheLargestLimitsHoldTheLongestRecord) {
    const std::string note(csvtable::kLargestRecordLength - 2, 'n');
    WriteFile("ID,NOTE\r\n1," + note + "\r\n");
    csvtable::TCsvDataSet table(
        Path(), {.maxRecordLength = csvtable::kLargestRecordLength, .maxRecordCells = csvtable::kLargestRecordCells});
    EXPECT_EQ(table.FieldByName("NOTE").FieldAsString(), note);
    table.EditRow();
    EXPECT_NE(MessageOf<csvtable::ECsvDataSetError>([&] {
                  table.FieldByName("ID").SetFieldAsString("12");
              }).find("CSV string is too long"),
              std::string::npos);
    table.CancelRow();
}

TEST_F(LimitsTest, LimitsChangeOnlyWhileClosedAndWithinTheLargest) {
    table->OpenTable();
    EXPECT_THROW(table->SetMaxRecordLength(5000), db::EDatabaseError);
    table->CloseTable();
    for (int bad : {0, -1, csvtable::kLargestRecordLength + 1}) {
        EXPECT_THROW(table->SetMaxRecordLength(bad), csvtable::ECsvDataSetError) << bad;
    }
    EXPECT_THROW(table->SetMaxRecordCells(csvtable::kLargestRecordCells + 1), csvtable::ECsvDataSetError);
    EXPECT_EQ(table->MaxRecordLength(), 2046);
    EXPECT_EQ(table->MaxRecordCells(), 80);
}

}  // namespace
