#pragma once
// The settings of a table as its owner sets them (TCsvDataSet publishes
// them): plain values, read by the table and by the parts it is made of at
// the moment they act.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "csvtable/csv_extra_columns.h"
#include "csvtable/csv_limits.h"

namespace csvtable {

struct CsvTableSettings {
    std::string fileName;
    bool readOnly = false;
    // The column definitions ("NAME", "NAME:$20", "COUNT:%", ...).
    std::string csvFieldDef;
    // Names of the key columns, separated by the separator.
    std::string csvKeyDef;
    bool csvUniqueKeys = false;
    bool hasHeaderRow = true;
    bool validateHeaderRow = true;
    // Opening refuses a file with a typed cell its column cannot read.
    bool validateCellValues = false;
    // The file's first line is the definition text itself.
    bool extendedHeaderInfo = false;
    bool caseInsensitive = false;
    char separator = ',';
    bool loadsFromFile = true;
    bool savesChanges = true;
    int autoBackupCount = 0;
    bool storeDefs = false;
    // Seconds added to the hexadecimal times of "-" columns when read.
    int timeZoneCorrection = 0;
    // Inside quotes a backslash escapes the byte after it.
    bool enquoteBackslash = false;
    // A line break inside quotes belongs to the cell: the file is split
    // into records, not lines.
    bool quotedLineBreaks = false;
    // The file begins with a UTF-8 byte order mark: each open sets it from
    // the file it reads (off when it reads none), each save writes one.
    bool byteOrderMark = false;

    // How long a record may be and how many cells it may hold; changed only
    // while the table is closed.
    CsvLimits limits;
    // What the header's columns that the definition does not name are.
    CsvExtraColumns extraHeaderColumns = CsvExtraColumns::Refused;
    // Cell texts that mean "no value" in typed columns besides the empty
    // one ("NA", "NaN", ...), compared byte by byte with the cell's value
    // text (a quoted cell unquoted).
    std::vector<std::string> missingValueTexts;

    // Whether a typed column's value text means no value: empty, or one of
    // missingValueTexts.
    bool IsMissingValueText(std::string_view valueText) const {
        return valueText.empty() ||
               (!missingValueTexts.empty() &&
                std::find(missingValueTexts.begin(), missingValueTexts.end(), valueText) != missingValueTexts.end());
    }

    // Raises ECsvDataSetError "<fileName>: <message>".
    [[noreturn]] void RaiseTableError(const std::string& message) const;
};

}  // namespace csvtable
