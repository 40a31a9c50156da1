#pragma once
// How a table opened in one statement reads its file:
//
//     csvtable::TCsvDataSet table("prices.csv", {.fieldDef = "ITEM,PRICE:&", .separator = ';'});
//
// Each option names the setting of csvtable::TCsvDataSet it sets before the
// open (see csv_dataset.h for what each means); an option left unset keeps
// the setting's initial value.
#include <optional>
#include <string>
#include <vector>

#include "csvtable/csv_extra_columns.h"

namespace rtl {
class FileSystem;
}

namespace csvtable {

struct CsvOpenOptions {
    // CsvFieldDef. Unset: the file's first line names the columns, each a
    // text column.
    std::optional<std::string> fieldDef{};
    // Separator.
    std::optional<char> separator{};
    // HasHeaderRow, ValidateHeaderRow, ExtendedHeaderInfo.
    std::optional<bool> hasHeaderRow{};
    std::optional<bool> validateHeaderRow{};
    std::optional<bool> extendedHeaderInfo{};
    // ValidateCellValues: the open refuses a typed cell its column cannot read.
    std::optional<bool> validateCellValues{};
    // MissingValueTexts: cell texts that mean no value in typed columns
    // ({"NA"}, {"NaN", ""}, ...).
    std::optional<std::vector<std::string>> missingValueTexts{};
    // QuotedLineBreaks: a line break inside quotes belongs to the cell.
    std::optional<bool> quotedLineBreaks{};
    // ExtraHeaderColumns: the header's columns that fieldDef does not name
    // are refused, text columns of their own, or left out.
    std::optional<CsvExtraColumns> extraHeaderColumns{};
    // MaxRecordLength, MaxRecordCells: the longest record and the most
    // cells a record may hold (csvtable::kLargestRecordLength and
    // kLargestRecordCells are the largest).
    std::optional<int> maxRecordLength{};
    std::optional<int> maxRecordCells{};
    // EnquoteBackslash.
    std::optional<bool> enquoteBackslash{};
    // TimeZoneCorrection.
    std::optional<int> timeZoneCorrection{};
    // ReadOnly.
    std::optional<bool> readOnly{};
    // What the table reads and writes the file through (SetFileSystem);
    // null: the real file system. It must outlive the table.
    rtl::FileSystem* fileSystem = nullptr;
};

}  // namespace csvtable
