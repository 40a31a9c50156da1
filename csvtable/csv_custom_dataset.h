#pragma once
// The CSV table's engine: a dataset over one CSV text file. At open the whole
// file is read, its header line matched against the defined columns and every
// data line kept as a row; rows are served through the framework's cursor and
// field objects. The file is written back only at close and only when
// something changed; what the table writes it reads back the same, and a
// write that could not be read back so is refused. Its parts: the settings
// (CsvTableSettings), where the columns lie (CsvColumnLayout), the rows
// (TCsvRows), the text form of each kind of value (CsvValueCodec), the loader
// (rows/loader.h), the checked cell writer (format/cell_writer.h). The parts
// the table holds are kept in a block of their own (csv_dataset_parts.h), so
// that their headers stay inside the engine; their sources lie in folders
// named for them: format/ (the cells of a line), columns/ (the columns and
// their types), rows/ (the row list and its loader), file/ (backups, error
// places). The open, step by step from the file's bytes to the first row with
// the function of each step, is a table in the README's Start here, whose
// test checks every file and function it names.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csvtable/csv_columns.h"
#include "csvtable/csv_errors.h"
#include "csvtable/csv_events.h"
#include "csvtable/csv_row_range.h"
#include "csvtable/csv_row_record.h"
#include "db/dataset.h"
#include "rtl/file_system.h"
#include "rtl/lines.h"

namespace rtl {
class TextBuffer;
}

namespace csvtable {

struct CsvTableSettings;
class CsvValueCodec;
class CsvColumnLayout;
class TCsvRows;

// The table's operations; TCsvDataSet publishes its settings. Navigation,
// fields, editing, bookmarks, Locate and the events before and after each
// operation are db::TDataSet's. Errors of the table are ECsvDataSetError
// (most messages begin with FileName and ": "), of a duplicate key
// ECsvKeyError, of a call in the wrong state db::EDatabaseError.
class TCustomCsvDataSet : public db::TDataSet {
public:
    // A closed table with the settings' initial values; it remembers the
    // working directory for ".\name" file names.
    TCustomCsvDataSet();
    // Closes an open table, which saves pending changes; an error of that
    // save is lost (close the table yourself to see it).
    ~TCustomCsvDataSet() override;

    // --- the file
    // The file's full path, as OpenTable resolves it: ".\name" (on POSIX
    // "./name") against the working directory when the table was made,
    // other relative names against today's. Raises rtl::EAssertionFailed
    // while FileName is empty.
    std::string GetFileName() const;
    // What every file access of the table goes through: the real file
    // system (rtl::DefaultFileSystem) unless a test puts another in place.
    // It must outlive the table. Raises db::EDatabaseError while the table
    // is open.
    void SetFileSystem(rtl::FileSystem& fileSystem);
    rtl::FileSystem& FileSystem() const { return *fileSystem_; }

    // --- the columns and the rows
    // The rows for a range-for, the cursor moving with the loop, each row's
    // cells read typed: for (const auto& row : table.Rows())
    // row.Get<std::int32_t>("AGE"). See csv_row_range.h and csv_row.h.
    CsvRowRange Rows() { return CsvRowRange(*this); }
    // The defined columns in definition order: made at OpenTable from
    // CsvFieldDef, kept after CloseTable until the next open or another
    // CsvFieldDef. Indexing outside them raises ECsvDataSetError. A column
    // record (and the definition it points at) taken from here lives as long
    // as the table: a later open with the same definition gives the same
    // record back, and one without it leaves the record as it was (see
    // TCsvColumns).
    const TCsvColumns& Columns() const;
    // The columns CsvKeyDef names, in its order (a std::vector).
    const TArrayOfPCsvColumn& KeyColumns() const;
    // The names of the defined columns in definition order, joined by
    // Separator; empty when none is defined.
    std::string HeaderText() const;
    // Matches HeaderRow against the columns again, as OpenTable does;
    // raises the header's errors (a name that is no column, an empty name).
    void ProcessCsvHeaderRow();
    // The text of a row as stored (the line as read, or as changed); index
    // -1 is the last row. Raises ECsvDataSetError "No database record" for
    // a row that does not exist, as on a closed table, which holds none.
    std::string RowText(int index) const;
    // The text of one cell of a row, by its place in the line: blanks and
    // tabs trimmed, quotes left in place; empty for a cell the line does
    // not have, "<ERROR>" for a place outside 0 to MaxRecordCells. Row -1 is
    // the last; a row that does not exist raises "No database record".
    std::string ColumnTextOfRow(int row, int column) const;
    // RowText of the current row. Raises db::EDatabaseError on a closed
    // table and "No database record" when there is no current row.
    std::string CurrentRowText();
    // The record buffer that field reads and writes work on in the current
    // state (the current row, the row being edited, the row being
    // calculated); null when there is none. The framework's choice.
    using db::TDataSet::StateBuffer;

    // --- cell texts
    // A value between quotes as a cell holds it: quotes doubled, in
    // backslash mode backslashes doubled and line breaks written \r, \n;
    // else, with QuotedLineBreaks, line breaks kept as they are. Raises
    // ECsvDataSetError for a value with a line break when neither is set,
    // where no quoted form reads back as it.
    std::string EnquoteValue(const std::string& value) const;
    // The value of a quoted cell (the reverse of EnquoteValue); a text that
    // is no quoted cell (at least two bytes, in quotes at both ends) comes
    // back unchanged.
    std::string DequoteValue(const std::string& cell) const;
    // Replaces the text of cell index (0 to MAXCOLUMNS - 1; others change
    // nothing) of a record, as it stands (never quoted), adding empty cells
    // up to it. Raises ECsvDataSetError when the row would become too long
    // to read back, and leaves it as it was.
    void SetCsvColumnText(TCsvRowRecord& record, int index, std::string_view text) const;

    // --- rows from lists of lines
    // Adds the rows of a list of lines after those the table holds, as
    // loading a file does (with HasHeaderRow line 0 is a header and no row;
    // special and empty lines make no row), each line one record (with
    // QuotedLineBreaks it may hold line breaks inside quotes); an open table
    // then moves to its first row. Raises as loading a file does, naming the
    // line of the list, and ECsvDataSetError for a line holding a NUL byte or
    // a line break (with QuotedLineBreaks: outside quotes, or a quote left
    // open); a list that fails adds nothing. Does not set Changed.
    void LoadRowsFromList(const rtl::TStringList& lines);
    // Closes the table (saving it as CloseTable does), then takes the list's
    // header (line 0 with HasHeaderRow) and rows into the closed table: the
    // next OpenTable adds the file's rows after them.
    void CloseAndLoadFromList(const rtl::TStringList& lines);
    // Adds the list's rows after the rows of the open table and moves to the
    // last row; the list's header line is matched at the next field access.
    void AddRowsFromList(const rtl::TStringList& lines);

    // --- row comparison, as the unique-key rule compares
    // One column's cells of two records: trimmed, with CaseInsensitive
    // upper-cased; as numbers equal within 0.02 for number and truth
    // columns, else byte by byte. Negative, 0 or positive.
    int CompareColumnText(const TCsvColumnRecord& column, const TCsvRowRecord& left, const TCsvRowRecord& right) const;
    // Compares over the first count columns, each ascending or (false) not.
    // Raises rtl::EAssertionFailed for fewer directions than count and
    // ECsvDataSetError "InternalCompare. Nil value detected" for a missing
    // row or column.
    int InternalCompare(const TArrayOfPCsvColumn& columns, int count, const std::vector<bool>& ascending,
                        const TCsvRowRecord* left, const TCsvRowRecord* right) const;
    // The index of the first row whose key columns equal the record's, or -1.
    int FindKeyRow(const TCsvRowRecord& row);

    // Whether an owner that stores the table's settings stores its field
    // definitions: StoreDefs is set and a definition exists.
    bool IsFieldDefsStored();
    // A change of the definitions sets StoreDefs.
    void FieldDefsChanged() override;
    // The definitions are made from CsvFieldDef at every open: a change from
    // outside raises ECsvDataSetError, as the columns point at them.
    void FieldDefsChanging() override;

    // Raises ECsvDataSetError "<FileName>: <message>".
    [[noreturn]] void RaiseTableError(const std::string& message) const;

    // --- the table's events (see csv_events.h); like every handler that
    // runs inside an operation, theirs may read the table but not open,
    // close, move, edit or reload it.
    // A line beginning with ">>" while rows load (the file's, a list's).
    TCsvOnSpecialData OnSpecialData;
    // A value of a row read from the file, about to be read: the handler
    // may give another text, which the row's cell then holds.
    TCsvOnGetFieldData OnGetFieldData;
    // A value just written into a row read from the file.
    TCsvOnSetFieldData OnSetFieldData;

protected:
    // What the current row's cells read as may have changed (a setting that
    // names texts as no value): its cells are found and its value texts
    // made again at its next read.
    void RowReadsChanged();
    // --- settings: TCsvDataSet publishes them; these need the table.
    CsvTableSettings& Settings();
    const CsvTableSettings& Settings() const;
    // Refused while the table is open.
    void SetFileName(const std::string& fileName);
    // Another definition drops the header row, the columns and the rows;
    // refused while the table is open.
    void SetCsvFieldDef(const std::string& definition);
    // Refuses (ECsvDataSetError) the bytes that cannot separate cells.
    void SetSeparator(char separator);
    bool Changed() const { return changed_; }
    void SetChanged(bool value) { changed_ = value; }
    const std::string& HeaderRow() const;

    // --- saving: when Changed and SavesChanges are set, after a backup copy
    // (AutoBackupCount, at least 10), the file is replaced whole in one step.
    void SaveIfChanged();
    void WriteToFile(const std::string& path);
    void WriteRowsToList(rtl::TStringList& lines);  // the lines WriteToFile writes

    // The engine's cursor: a row index, BeforeFirst or AfterLast.
    int Cursor() const { return cursor_; }

    // --- the framework's hooks
    void InternalOpen() override;
    void InternalClose() override;
    bool IsCursorOpen() const override { return cursorOpen_; }
    void InternalInitFieldDefs() override;
    db::TGetResult FetchRow(db::TRecordBuffer buffer, db::TGetMode mode, bool doCheck) override;
    void InternalFirst() override { cursor_ = BeforeFirst; }
    void InternalLast() override { cursor_ = AfterLast; }
    int GetRecordCount() override;
    int GetRecNo() override;
    void SetRecNo(int rowNumber) override;
    void InternalInitRecord(db::TRecordBuffer buffer) override;
    void ClearCalcFields(db::TRecordBuffer buffer) override;
    int BookmarkSize() const override { return sizeof(int32_t); }
    void GetBookmarkData(db::TRecordBuffer buffer, void* data) override;
    void SetBookmarkData(db::TRecordBuffer buffer, const void* data) override;
    db::TBookmarkFlag GetBookmarkFlag(db::TRecordBuffer buffer) override;
    void SetBookmarkFlag(db::TRecordBuffer buffer, db::TBookmarkFlag flag) override;
    void InternalGotoBookmark(const void* bookmark) override;
    void InternalSetToRecord(db::TRecordBuffer buffer) override;
    bool IsValidBookmark(const void* bookmark) override;
    int CompareBookmarkData(const void* left, const void* right) override;
    bool ReadFieldValue(const db::TField& field, void* destination) override;
    bool ReadFieldText(const db::TField& field, std::string& text) override;
    void SetFieldData(const db::TField& field, const void* source) override;
    void InternalPost() override;
    void InternalDelete() override;
    // AddRecord's buffer, when not null, is a TCsvRowRecord.
    void InternalAddRecord(const void* buffer, bool append) override;
    bool GetCanModify() override;
    bool FindRowByValues(const std::string& fieldNames, const db::Variant& values, db::TLocateOptions options) override;

private:
    friend class CsvRow;
    // How a field's value is read from the row's cells (csv_dataset_parts.h).
    struct RowTextPlan;
    // Changes whenever rows are added or removed and at every open and close:
    // a row of a loop checks it before it reads.
    uint64_t RowsGeneration() const;
    // The table stands, browsing, on that row of the rows of that
    // generation: a loop's row may be read. One call for every read.
    bool StandsOnRow(int row, uint64_t generation) const;
    // A text field's value in the current state's record as a view
    // (CsvRow::Get<std::string_view>): what FieldAsString gives, where it
    // lies in the row, or in the row's scratch when it had to be made; valid
    // until the row is left (a move, a write, the close). Nothing when the
    // cell holds no value.
    std::optional<std::string_view> FieldTextView(const db::TField& field);
    // How the current row's cells read and where they lie, found at the
    // first read after a move, a write or a change of state; a loop's row
    // reads its plain cells without a call (CsvRow::Get).
    const CsvRowCells& RowCells() const;
    void PlanRowTexts();
    // Finds the current row's cells unless they were found at the present
    // state (CellsFoundNow).
    void FindRowCells();
    bool CellsFoundNow() const;
    // The value text of a cell that needs more than a look at its ends:
    // blanks to trim, quotes, or no text at all.
    void MakeCellText(const db::TField& field, const CsvValueCodec* codec, std::string_view raw,
                      CsvRowCells::Text& text);
    // The value text of a field's cell as it stands in the line: the cell
    // itself when it is plain (IsPlainCell), else MakeCellText's.
    void MakeFieldText(const RowTextPlan& plan, std::string_view raw, CsvRowCells::Text& text);
    // The value text of the current row's field at that place in Fields(),
    // its cells found: where it lies, or made, once for all the reads of the
    // row; null where the field is read the full way.
    const CsvRowCells::Text* RowTextAt(int fieldIndex);
    // The value text of the field with a plan at that place, made at the
    // row's first read of it after its cells were found.
    CsvRowCells::Text& MadeTextAt(size_t place);
    const CsvRowCells::Text* RowTextOfField(const db::TField& field);
    // The value text of a typed field at that place converted into its data
    // form, as ReadFieldValue converts it; false where it does not convert.
    bool ConvertMadeText(int fieldIndex, std::string_view text, void* destination) const;
    // A typed field's plain cell converted, as ConvertMadeText converts its
    // value text; false also for a text that the settings name as missing.
    bool ConvertPlainText(int fieldIndex, std::string_view text, void* destination) const;
    // The value texts of all the current row's fields, made in one look at
    // the row, its cells found: what a walk through the cursor reads.
    void MakeRowTexts();
    // Views of the row read before are no longer valid.
    void ForgetRowViews();
    // The record's cells for reading its fields: the current row's counted
    // once for all its reads.
    CsvRowView CellsForReading(const TCsvRowRecord& record) const;
    // The value text of a text field's cell in the current record, when it
    // may be read without the framework: no handler may change it, the
    // header was matched, the field is the column's. Nothing where the
    // framework's way must be taken (ReadFieldValue, which raises and calls
    // events as reading does). storage holds the value when the cell's
    // quotes could not simply be dropped.
    std::optional<std::string_view> PlainValueText(const db::TField& field, std::string& storage);
    // What a text field's data form holds of its value text: the first Size
    // bytes, up to a zero byte.
    static std::string_view TextFieldData(std::string_view valueText, const db::TField& field);
    bool LoadFileLines();  // reads the file once per open; whether it has a line
    // The file's first record; raises when it leaves a quote open to the end.
    std::string_view FirstFileLine() const;
    // Why neither CsvFieldDef nor the file gives a definition, for the error.
    std::string WhyNoDefinition() const;
    // Widens every line but the first by the columns the header lacked;
    // gives the separators appended to each.
    int PadRowsForAddedColumns();
    // The rows of a file's text, or (fromList) of a list's lines; paddedCells:
    // separators PadRowsForAddedColumns appended to every line.
    void LoadRows(rtl::TextBuffer text, bool fromList, int paddedCells = 0);
    void CloseCursor();  // saves pending changes and drops the rows
    // The column of a data field and its place in the rows; raises for none.
    TCsvColumnRecord& ColumnOfField(const db::TField& field);
    int PlaceOfColumn(TCsvColumnRecord& column, const db::TField& field);
    void MapCursor();  // BeforeFirst becomes row 0, AfterLast the row count
    bool ListLineZeroIsHeader(const rtl::TStringList& lines) const;
    // Whether a list's line loads as one record, as the file's records do.
    bool IsOneRecord(std::string_view line) const;
    int RowIndexOrLast(int index) const;

    // The engine's parts, held once (csv_dataset_parts.h): their headers
    // stay inside the engine, so this header names them only through Parts.
    struct Parts;
    std::unique_ptr<Parts> parts_;
    bool changed_ = false;
    rtl::FileSystem* fileSystem_ = &rtl::DefaultFileSystem();
    std::string tablePath_;          // the file's full path while open
    std::string creationDirectory_;  // the working directory when made (for ".\name")
    bool cursorOpen_ = false;
    int cursor_ = BeforeFirst;
    std::string emptyRowText_;  // a row whose cells are all empty
    // A record buffer's row record, in bytes, as the limits of the open
    // size it; its calculated-field area follows.
    size_t rowRecordBytes_ = sizeof(TCsvRowRecord);
    char* CalcAreaOf(db::TRecordBuffer buffer) const { return buffer + rowRecordBytes_; }
    int cursorCloseAttempts_ = 0;   // destruction tries a pending save once
    bool definingColumns_ = false;  // the engine itself changes the field definitions
    // Refuse every new row and every post; no setting switches them on.
    bool insertBlocked_ = false;
    bool postingBlocked_ = false;
};

}  // namespace csvtable
