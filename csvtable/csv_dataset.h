#pragma once
// The CSV table as its users take it: the engine (csv_custom_dataset.h) with
// its settings published. docs/engine.md is the guide.
#include <string>
#include <vector>

#include "csvtable/csv_custom_dataset.h"
#include "csvtable/csv_extra_columns.h"
#include "csvtable/csv_open_options.h"

namespace csvtable {

// A table over one CSV file: configure it while closed (SetFileName,
// SetCsvFieldDef and the settings below), OpenTable, then move through the
// rows, read and write their fields, and CloseTable, which writes the file
// when something changed. The operations are those of TCustomCsvDataSet and
// of db::TDataSet; every error is an rtl::Exception. Not copyable; one
// thread at a time.
//
// Settings are plain values read at the moment the table acts, so they may
// change at any time, except where a setter says that it needs the table
// closed. Each says its value after construction.
class TCsvDataSet : public TCustomCsvDataSet {
public:
    // A closed table with every setting at its initial value.
    TCsvDataSet() = default;
    // A table open on the file: FileName and the options' settings set, then
    // OpenTable, which raises what it raises (and no table is made). With no
    // options the file's first line names the columns, as text.
    explicit TCsvDataSet(const std::string& fileName, const CsvOpenOptions& options = {});

    // The file, as set (empty at first): an absolute path, a name relative
    // to the working directory at open, or ".\name" (on POSIX "./name")
    // relative to the working directory when the table was made.
    // SetFileName raises db::EDatabaseError while the table is open.
    const std::string& FileName() const;
    using TCustomCsvDataSet::SetFileName;
    // Refuses AppendRow, InsertRow, EditRow and DeleteRow ("Cannot modify a
    // read-only dataset"). Off.
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    // Whether rows were stored, changed or deleted since the open or the
    // last save; CloseTable writes the file only when it is set. Off at
    // every open; set it to force a save.
    using TCustomCsvDataSet::Changed;
    using TCustomCsvDataSet::SetChanged;
    // The column definitions: entries separated by Separator, each a name,
    // optionally ":" and a type character ("$" text with its size, "%"
    // integer, "&" float, "!" truth value, "@", "#", "-" date-time):
    // "NAME:$40,AGE:%". Empty at first: the columns then come from the
    // file's first line. Read at OpenTable, which raises for a faulty one.
    // SetCsvFieldDef raises db::EDatabaseError while the table is open; a
    // new definition drops the columns, the header row and any rows held.
    const std::string& CsvFieldDef() const;
    using TCustomCsvDataSet::SetCsvFieldDef;
    // The key columns' names, separated by Separator (not trimmed); read at
    // OpenTable, which raises for a name that is no column. Empty.
    const std::string& CsvKeyDef() const;
    void SetCsvKeyDef(const std::string& keyDef);
    // PostRow raises ECsvKeyError for an edited row, or one inserted in
    // front of another, whose key another row has. Off.
    bool CsvUniqueKeys() const;
    void SetCsvUniqueKeys(bool value);
    // The file's first line names its columns; a save writes one. On.
    bool HasHeaderRow() const;
    void SetHasHeaderRow(bool value);
    // The header's names are matched against the columns (a name that is
    // no column fails the open); off, the first line is skipped and the
    // columns lie in definition order. On.
    bool ValidateHeaderRow() const;
    void SetValidateHeaderRow(bool value);
    // OpenTable checks every cell of the file's typed columns: a cell its
    // type cannot read as a value (an integer or truth value that is no
    // integer, a number, date-time or hexadecimal time that does not parse)
    // fails the open with ECsvDataSetError "<file>: line N: Cell "12a" of
    // column AGE is not an integer", and so does a line with more cells than
    // the file has columns. An empty cell is no value, not an error. Rows
    // held before the open and rows added from lists are not checked. Off:
    // such a cell reads as no value (a truth value as false, a hexadecimal
    // time as the zero date), as always.
    bool ValidateCellValues() const;
    void SetValidateCellValues(bool value);
    // Cell texts that mean "no value" in the typed columns, besides the
    // empty cell, as programs write a missing value: {"NA"} for R, {"NaN"},
    // {"NULL"}, ... Compared byte by byte with the cell's text (a cell in
    // quotes unquoted). Such a cell reads as no value (IsNull() is true), and
    // ValidateCellValues takes it; a text column reads it as the text it is.
    // A typed value whose text is one of them is not stored (it would read
    // back as no value). Empty.
    const std::vector<std::string>& MissingValueTexts() const;
    // What the columns of the file's header that CsvFieldDef does not name
    // are (with HasHeaderRow and ValidateHeaderRow; see csv_extra_columns.h):
    // Refused, the open fails as ever; Text, each is a text column of its
    // own, after the defined ones, holding any cell whole; Ignored,
    // no field reads them. Read at OpenTable. Refused.
    CsvExtraColumns ExtraHeaderColumns() const;
    void SetExtraHeaderColumns(CsvExtraColumns value);
    void SetMissingValueTexts(std::vector<std::string> texts);
    // The longest record the table reads and writes, in bytes (its line
    // break not counted): the open refuses a longer one ("CSV string is too
    // long"), and a write that would make a row longer is refused. 2046;
    // at most kLargestRecordLength (32,766). The text columns the header
    // defines hold this many bytes.
    int MaxRecordLength() const;
    // The most cells a record holds: the open refuses a record with more,
    // and a definition gives one column fewer at most (the MAXCOLUMNS
    // error, which names this number). 80; at most kLargestRecordCells
    // (1,024).
    int MaxRecordCells() const;
    // Both are set only while the table is closed (db::EDatabaseError
    // otherwise): the table's record buffers are sized by them. A value
    // below 1 or above the largest raises ECsvDataSetError and changes
    // nothing.
    void SetMaxRecordLength(int bytes);
    void SetMaxRecordCells(int cells);
    // The file's first line is the definition text itself, types included;
    // with CsvFieldDef empty it becomes CsvFieldDef at open, and a save
    // writes CsvFieldDef there. Off.
    bool ExtendedHeaderInfo() const;
    void SetExtendedHeaderInfo(bool value);
    // Key comparisons ignore the case of ASCII letters. Off.
    bool CaseInsensitive() const;
    void SetCaseInsensitive(bool value);
    // The byte between cells, ",". SetSeparator raises ECsvDataSetError
    // "Invalid separator character (...)" for a byte that cannot separate:
    // the format's own bytes (NUL, backspace, LF, form feed, CR, " ' \ ^)
    // and every type character of CsvFieldDef's entries. Rows already read
    // keep the cells they were split into.
    char Separator() const;
    using TCustomCsvDataSet::SetSeparator;
    // OpenTable reads the file; off, the table opens without reading it
    // (and a save replaces it). On.
    bool LoadsFromFile() const;
    void SetLoadsFromFile(bool value);
    // CloseTable writes a changed table; off, changes stay in memory and
    // Changed stays set. On.
    bool SavesChanges() const;
    void SetSavesChanges(bool value);
    // Above 0: each save first copies the file into Backup/NAME.N.bak beside
    // it, N a slot from 0 to the count - 1; the first save raises a count
    // below 10 to 10. 0: no copies.
    int AutoBackupCount() const;
    void SetAutoBackupCount(int value);
    // Whether an owner that stores the table's settings stores its field
    // definitions too (see IsFieldDefsStored); the table sets it when it
    // defines its columns. Off.
    bool StoreDefs() const;
    void SetStoreDefs(bool value);
    // Seconds added to the times of "-" columns when they are read, and
    // taken off when they are written. 0.
    int TimeZoneCorrection() const;
    void SetTimeZoneCorrection(int seconds);
    // Inside quotes a backslash escapes the byte after it: \n \r \t \s stand
    // for LF, CR, tab and blank, \\ for a backslash. Only then can a text
    // value hold a line break. Rows already read keep the cells they were
    // split into. Off.
    bool EnquoteBackslash() const;
    void SetEnquoteBackslash(bool value);
    // A line break inside quotes belongs to the cell, as RFC 4180 has it
    // (spreadsheets write a cell of several lines so): the file is split
    // into records, not lines. CR LF, LF and CR inside quotes are kept as
    // read, and a text value with a line break is written quoted with its
    // break as it is (in backslash mode as \r, \n). A record holds at most
    // 2046 bytes, its line breaks included, and 80 cells; a quote left open
    // at the end of the file fails the open, naming the line where the open
    // cell begins; errors name the line a record begins on. A line that
    // begins with ">>" is a special line still, one line whatever it holds.
    // Off (one row a line, a stray quote reaches no further than its line).
    // SetQuotedLineBreaks raises db::EDatabaseError while the table is open
    // or its rows load (from an OnSpecialData handler): they are split by
    // the setting.
    bool QuotedLineBreaks() const;
    void SetQuotedLineBreaks(bool value);
    // Whether the file begins with a UTF-8 byte order mark (EF BB BF), which
    // belongs to no line. OpenTable sets it from the file it reads (off when
    // there is none); a save writes the mark when it is set. Set it after
    // the open to give a new file one. Off.
    bool ByteOrderMark() const;
    void SetByteOrderMark(bool value);
    // The header line as matched at the last open, with the names of
    // defined columns it lacked appended; empty before.
    using TCustomCsvDataSet::HeaderRow;
};

}  // namespace csvtable
