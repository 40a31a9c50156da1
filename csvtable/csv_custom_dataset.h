#pragma once
// The CSV table's engine: a dataset over one CSV text file. At open the whole
// file is read, its header line matched against the defined columns and every
// data line kept as a row; rows are served through the framework's cursor and
// field objects. The file is written back only at close and only when
// something changed; what the table writes it reads back the same, and a
// write that could not be read back so is refused. Its parts: the settings
// (CsvTableSettings), where the columns lie (CsvColumnLayout), the rows
// (TCsvRows), the text form of each kind of value (CsvValueCodec), the loader
// (csv_row_loader.h), the checked cell writer (csv_cell_writer.h). The parts
// the table holds are kept in a block of their own (csv_dataset_parts.h), so
// that their headers stay inside the engine.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csvtable/csv_columns.h"
#include "csvtable/csv_errors.h"
#include "csvtable/csv_events.h"
#include "csvtable/csv_row_record.h"
#include "db/dataset.h"
#include "rtl/file_system.h"
#include "rtl/lines.h"

namespace rtl {
class TextBuffer;
}

namespace csvtable {

struct CsvTableSettings;
class CsvColumnLayout;
class TCsvRows;

class TCustomCsvDataSet : public db::TDataSet {
public:
    TCustomCsvDataSet();
    // Closes an open table, saving pending changes; a failing save is lost.
    ~TCustomCsvDataSet() override;

    // --- the file
    // The file's full path: ".\name" against the working directory when the
    // table was made, other names against today's; FileName empty: raises.
    std::string GetFileName() const;
    // What every file access goes through (the real file system unless a test
    // puts another in place); it must outlive the table.
    void SetFileSystem(rtl::FileSystem& fileSystem);
    rtl::FileSystem& FileSystem() const { return *fileSystem_; }

    // --- the columns and the rows
    const TCsvColumns& Columns() const;
    const TArrayOfPCsvColumn& KeyColumns() const;
    // The names of the defined columns in definition order, joined by Separator.
    std::string HeaderText() const;
    // Matches HeaderRow against the columns (see CsvColumnLayout::MatchHeaderRow).
    void ProcessCsvHeaderRow();
    // The stored text of a row, of one of its cells (trimmed, not unquoted), of
    // the current row; row -1 is the last. A missing row: "No database record".
    std::string RowText(int index) const;
    std::string ColumnTextOfRow(int row, int column) const;
    std::string CurrentRowText();
    // The buffer field reads and writes work on (active, edit, calculation).
    db::TRecordBuffer StateBuffer() const;

    // --- cell texts
    // The quoted form of a value; refuses a line break outside backslash mode.
    std::string EnquoteValue(const std::string& value) const;
    // The value of a quoted cell.
    std::string DequoteValue(const std::string& cell) const;
    // Replaces a cell's text in a record (unchanged, never quoted).
    void SetCsvColumnText(TCsvRowRecord& record, int index, std::string_view text) const;

    // --- rows from lists of lines
    // Adds a list's rows (line 0 is the header when HasHeaderRow is set), as
    // loading a file does; a list that fails adds nothing.
    void LoadRowsFromList(const rtl::TStringList& lines);
    // Closes the table, then takes the list's header and rows into it.
    void CloseAndLoadFromList(const rtl::TStringList& lines);
    // Adds the list's rows to the open table; its header is matched lazily.
    void AddRowsFromList(const rtl::TStringList& lines);

    // --- row comparison: a column's texts of two rows (trimmed, upper-cased with
    // CaseInsensitive) as numbers within 0.02 (number columns) or byte by byte.
    int CompareColumnText(const TCsvColumnRecord& column, const TCsvRowRecord& left, const TCsvRowRecord& right) const;
    // Compares over the first count columns, each ascending or not.
    int InternalCompare(const TArrayOfPCsvColumn& columns, int count, const std::vector<bool>& ascending,
                        const TCsvRowRecord* left, const TCsvRowRecord* right) const;
    // The first stored row whose key equals the row's, or -1.
    int FindKeyRow(const TCsvRowRecord& row);

    // Field definitions are stored with the settings when StoreDefs is set
    // and one exists; a change of the definitions sets StoreDefs.
    bool IsFieldDefsStored();
    void FieldDefsChanged() override;
    // The definitions are made from CsvFieldDef at every open: a change from
    // outside raises ECsvDataSetError, as the columns point at them.
    void FieldDefsChanging() override;

    // Raises ECsvDataSetError "<FileName>: <message>".
    [[noreturn]] void RaiseTableError(const std::string& message) const;

    TCsvOnSpecialData OnSpecialData;
    TCsvOnGetFieldData OnGetFieldData;
    TCsvOnSetFieldData OnSetFieldData;

protected:
    // --- settings: TCsvDataSet publishes them; these need the table.
    CsvTableSettings& Settings() { return settings_; }
    const CsvTableSettings& Settings() const { return settings_; }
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
    void InternalAddRecord(const void* buffer, bool append) override;
    bool GetCanModify() override;
    bool FindRowByValues(const std::string& fieldNames, const db::Variant& values, db::TLocateOptions options) override;

private:
    bool LoadFileLines();  // reads the file once per open; whether it has a line
    std::string_view FirstFileLine() const;
    // Widens every line but the first by the columns the header lacked.
    void PadRowsForAddedColumns();
    void LoadRows(rtl::TextBuffer text);
    void CloseCursor();  // saves pending changes and drops the rows
    // The column of a data field and its place in the rows; raises for none.
    TCsvColumnRecord& ColumnOfField(const db::TField& field);
    int PlaceOfColumn(TCsvColumnRecord& column, const db::TField& field);
    void MapCursor();  // BeforeFirst becomes row 0, AfterLast the row count
    bool ListLineZeroIsHeader(const rtl::TStringList& lines) const;
    int RowIndexOrLast(int index) const;

    // The engine's parts; the references below name them where the code
    // uses them.
    struct Parts;
    std::unique_ptr<Parts> parts_;
    CsvTableSettings& settings_;
    CsvColumnLayout& layout_;
    TCsvRows& rows_;
    std::optional<rtl::TextBuffer>& fileLines_;
    bool changed_ = false;
    rtl::FileSystem* fileSystem_ = &rtl::DefaultFileSystem();
    std::string tablePath_;          // the file's full path while open
    std::string creationDirectory_;  // the working directory when made (for ".\name")
    bool cursorOpen_ = false;
    int cursor_ = BeforeFirst;
    std::string emptyRowText_;      // a row whose cells are all empty
    int cursorCloseAttempts_ = 0;   // destruction tries a pending save once
    bool definingColumns_ = false;  // the engine itself changes the field definitions
    // Refuse every new row and every post; no setting switches them on.
    bool insertBlocked_ = false;
    bool postingBlocked_ = false;
};

}  // namespace csvtable
