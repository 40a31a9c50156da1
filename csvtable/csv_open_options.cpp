// A table opened in one statement: the file name and the options' settings,
// then the open.
#include "csvtable/csv_dataset.h"

namespace csvtable {

// Each optional is tested for presence, not for its value: hasHeaderRow set to false still calls
// SetHasHeaderRow(false), while an unset one makes no call.
TCsvDataSet::TCsvDataSet(const std::string& fileName, const CsvOpenOptions& options) {
    SetFileName(fileName);
    // The file system is passed on by reference from the caller's pointer, so this constructor
    // takes no ownership of it.
    if (options.fileSystem) SetFileSystem(*options.fileSystem);
    if (options.fieldDef) SetCsvFieldDef(*options.fieldDef);
    if (options.separator) SetSeparator(*options.separator);
    if (options.hasHeaderRow) SetHasHeaderRow(*options.hasHeaderRow);
    if (options.validateHeaderRow) SetValidateHeaderRow(*options.validateHeaderRow);
    if (options.extendedHeaderInfo) SetExtendedHeaderInfo(*options.extendedHeaderInfo);
    if (options.validateCellValues) SetValidateCellValues(*options.validateCellValues);
    if (options.missingValueTexts) SetMissingValueTexts(*options.missingValueTexts);
    if (options.quotedLineBreaks) SetQuotedLineBreaks(*options.quotedLineBreaks);
    if (options.extraHeaderColumns) SetExtraHeaderColumns(*options.extraHeaderColumns);
    if (options.maxRecordLength) SetMaxRecordLength(*options.maxRecordLength);
    if (options.maxRecordCells) SetMaxRecordCells(*options.maxRecordCells);
    if (options.enquoteBackslash) SetEnquoteBackslash(*options.enquoteBackslash);
    if (options.timeZoneCorrection) SetTimeZoneCorrection(*options.timeZoneCorrection);
    if (options.readOnly) SetReadOnly(*options.readOnly);
    // Comes last so that the open works with every setting made above. An exception leaving it
    // ends the construction, so no table object exists and its destructor does not run.
    OpenTable();
}

}  // namespace csvtable
