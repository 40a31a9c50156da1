// The published settings of the table: plain values that the engine reads
// when it acts, and the separator, which refuses the bytes that cannot
// separate cells.
#include <algorithm>
#include <iterator>

#include "csvtable/columns/types.h"
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_table_settings.h"
#include "rtl/format.h"

namespace csvtable {

namespace {

// Bytes of the format: NUL, backspace, the line ends LF, form feed and CR,
// the quote, the apostrophe and the backslash; and "^", which no column type
// has but which cannot separate either.
constexpr char kFormatBytes[] = {'\0', '\b', '\n', '\f', '\r', '"', '\'', '\\', '^'};

// A type character as separator would split the entries of a definition
// inside their types.
bool CanSeparateCells(char byte) {
    // The search runs over the array's bounds rather than up to a terminator, so the leading NUL
    // is compared like any other byte.
    return std::find(std::begin(kFormatBytes), std::end(kFormatBytes), byte) == std::end(kFormatBytes) &&
           !ColumnTypeOfCharacter(byte);
}

}  // namespace

// The byte is checked before it is stored, so a refused separator throws and leaves the previous
// one in force.
void TCustomCsvDataSet::SetSeparator(char separator) {
    if (separator == Settings().separator) return;
    if (!CanSeparateCells(separator)) {
        // Where char is signed, a byte from 0x80 up is negative and would pass the test for codes
        // below 32; as unsigned it is 128 or more and is shown as itself.
        const auto code = static_cast<unsigned char>(separator);
        // A control byte is named by its number, in at least two digits: a backspace gives "#08",
        // a line feed "#10", while a quote appears as the character.
        const std::string shown = code < 32 ? rtl::Format("#%.2d", code) : std::string(1, separator);
        throw ECsvDataSetError("Invalid separator character (" + shown + ")");
    }
    Settings().separator = separator;
}

const std::string& TCsvDataSet::FileName() const { return Settings().fileName; }
bool TCsvDataSet::ReadOnly() const { return Settings().readOnly; }
void TCsvDataSet::SetReadOnly(bool value) { Settings().readOnly = value; }
// The matching setter does more than store: SetCsvFieldDef needs a closed table and drops the
// header row, field definitions, layout and rows.
const std::string& TCsvDataSet::CsvFieldDef() const { return Settings().csvFieldDef; }
const std::string& TCsvDataSet::CsvKeyDef() const { return Settings().csvKeyDef; }
// The text is stored unparsed, so a faulty one raises nothing here; keys are defined at the end of
// InternalInitFieldDefs, once the columns exist.
void TCsvDataSet::SetCsvKeyDef(const std::string& keyDef) { Settings().csvKeyDef = keyDef; }
bool TCsvDataSet::CsvUniqueKeys() const { return Settings().csvUniqueKeys; }
void TCsvDataSet::SetCsvUniqueKeys(bool value) { Settings().csvUniqueKeys = value; }
bool TCsvDataSet::HasHeaderRow() const { return Settings().hasHeaderRow; }
void TCsvDataSet::SetHasHeaderRow(bool value) { Settings().hasHeaderRow = value; }
bool TCsvDataSet::ValidateHeaderRow() const { return Settings().validateHeaderRow; }
void TCsvDataSet::SetValidateHeaderRow(bool value) { Settings().validateHeaderRow = value; }
bool TCsvDataSet::ValidateCellValues() const { return Settings().validateCellValues; }
void TCsvDataSet::SetValidateCellValues(bool value) { Settings().validateCellValues = value; }
CsvExtraColumns TCsvDataSet::ExtraHeaderColumns() const { return Settings().extraHeaderColumns; }
// Text adds columns only when CsvFieldDef is given, HasHeaderRow and ValidateHeaderRow are on and
// ExtendedHeaderInfo is off. InternalInitFieldDefs reads the choice, so columns already defined
// stay as they are.
void TCsvDataSet::SetExtraHeaderColumns(CsvExtraColumns value) { Settings().extraHeaderColumns = value; }
const std::vector<std::string>& TCsvDataSet::MissingValueTexts() const { return Settings().missingValueTexts; }
void TCsvDataSet::SetMissingValueTexts(std::vector<std::string> texts) {
    // The assignment replaces the contents but not the vector object, whose address PlanRowTexts
    // keeps in rowCells.missingValueTexts.
    Settings().missingValueTexts = std::move(texts);
    // Texts the current row made before were judged by the old ones.
    RowReadsChanged();
}
bool TCsvDataSet::ExtendedHeaderInfo() const { return Settings().extendedHeaderInfo; }
// Matters when CsvFieldDef is empty: if on, the file's first line is stored as CsvFieldDef and
// serves later opens too; if off, the definition stays empty and the next open takes the first
// line afresh.
void TCsvDataSet::SetExtendedHeaderInfo(bool value) { Settings().extendedHeaderInfo = value; }
bool TCsvDataSet::CaseInsensitive() const { return Settings().caseInsensitive; }
void TCsvDataSet::SetCaseInsensitive(bool value) { Settings().caseInsensitive = value; }
char TCsvDataSet::Separator() const { return Settings().separator; }
bool TCsvDataSet::LoadsFromFile() const { return Settings().loadsFromFile; }
void TCsvDataSet::SetLoadsFromFile(bool value) { Settings().loadsFromFile = value; }
bool TCsvDataSet::SavesChanges() const { return Settings().savesChanges; }
void TCsvDataSet::SetSavesChanges(bool value) { Settings().savesChanges = value; }
int TCsvDataSet::AutoBackupCount() const { return Settings().autoBackupCount; }
void TCsvDataSet::SetAutoBackupCount(int value) { Settings().autoBackupCount = value; }
bool TCsvDataSet::StoreDefs() const { return Settings().storeDefs; }
void TCsvDataSet::SetStoreDefs(bool value) { Settings().storeDefs = value; }
int TCsvDataSet::TimeZoneCorrection() const { return Settings().timeZoneCorrection; }
void TCsvDataSet::SetTimeZoneCorrection(int seconds) { Settings().timeZoneCorrection = seconds; }
bool TCsvDataSet::EnquoteBackslash() const { return Settings().enquoteBackslash; }
void TCsvDataSet::SetEnquoteBackslash(bool value) { Settings().enquoteBackslash = value; }
bool TCsvDataSet::QuotedLineBreaks() const { return Settings().quotedLineBreaks; }
void TCsvDataSet::SetQuotedLineBreaks(bool value) {
    // An unchanged value returns before the checks, so it can be set again even while the table is
    // open.
    if (value == Settings().quotedLineBreaks) return;
    CheckInactive();
    CheckNoHandlerRunning();  // OnSpecialData while the rows load
    Settings().quotedLineBreaks = value;
}
int TCsvDataSet::MaxRecordLength() const { return Settings().limits.recordLength; }
int TCsvDataSet::MaxRecordCells() const { return Settings().limits.recordCells; }
void TCsvDataSet::SetMaxRecordLength(int bytes) {
    if (bytes == Settings().limits.recordLength) return;
    CheckInactive();
    // With 32766 bytes, a cell after a final separator starts at 32766 (0x7FFE). With the changed
    // bit that is 0xFFFE, still distinct from the end marker 0xFFFF; a start at 32767 would
    // collide with it.
    if (bytes < 1 || bytes > kLargestRecordLength) {
        throw ECsvDataSetError(rtl::Format("MaxRecordLength %d is outside 1 to %d", bytes, kLargestRecordLength));
    }
    Settings().limits.recordLength = bytes;
}
void TCsvDataSet::SetMaxRecordCells(int cells) {
    if (cells == Settings().limits.recordCells) return;
    CheckInactive();
    // Both ends are allowed: 1 and 1024 pass, 0 and 1025 throw, and the old limit then stays.
    if (cells < 1 || cells > kLargestRecordCells) {
        throw ECsvDataSetError(rtl::Format("MaxRecordCells %d is outside 1 to %d", cells, kLargestRecordCells));
    }
    Settings().limits.recordCells = cells;
}
bool TCsvDataSet::ByteOrderMark() const { return Settings().byteOrderMark; }
// Only the flag changes here; no file is touched.
void TCsvDataSet::SetByteOrderMark(bool value) { Settings().byteOrderMark = value; }

}  // namespace csvtable
