#pragma once
// The CSV table: a dataset over one CSV text file.
//
// At open the whole file is read, its header line matched against the defined
// columns and every data line kept as a row; rows are served through the
// framework's cursor and field objects. The file is written back only at close
// and only when something changed.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "csvtable/csv_columns.h"
#include "csvtable/csv_errors.h"
#include "csvtable/csv_row_record.h"
#include "csvtable/csv_rows.h"
#include "db/dataset.h"
#include "rtl/file_system.h"
#include "rtl/lines.h"
#include "rtl/text_buffer.h"

namespace csvtable {

class TCustomCsvDataSet;

using TCsvOnSpecialData = std::function<void(TCustomCsvDataSet& Sender, int Index, const std::string& NonCsvData)>;
using TCsvOnGetFieldData = std::function<void(TCustomCsvDataSet& Sender, int UserTag, void* UserData,
                                              const std::string& FieldName, std::string& Value)>;
using TCsvOnSetFieldData = std::function<void(TCustomCsvDataSet& Sender, int UserTag, void* UserData,
                                              const std::string& FieldName, const std::string& Value)>;

class TCustomCsvDataSet : public db::TDataSet {
public:
    TCustomCsvDataSet();
    ~TCustomCsvDataSet() override;

    // --- operations other parts of the engine and its users call
    // The full path of the file, resolved from FileName.
    std::string GetFileName() const;
    // Whether the field definitions are stored with the table's settings:
    // StoreDefs is set and at least one definition exists.
    virtual bool IsFieldDefsStored();
    // The framework's notice that the definitions changed: they are then
    // worth storing.
    void FieldDefsChanged() override;
    const TCsvColumns& Columns() const { return columns_; }
    const TCsvRows& Rows() const { return rows_; }
    // The names of the defined columns in definition order, joined by Separator.
    virtual std::string HeaderText() const;
    virtual std::string EnquoteValue(const std::string& value);
    virtual std::string DequoteValue(const std::string& cell) const;
    virtual void LoadRowsFromList(const rtl::TStringList& lines);
    // Closes the table (saving pending changes), then takes the list's header
    // line and rows into the closed table; a later open adds the file's rows.
    virtual void CloseAndLoadFromList(const rtl::TStringList& lines);
    // Adds the list's rows after those of the open table; its header line is
    // matched again at the next field access that needs it.
    virtual void AddRowsFromList(const rtl::TStringList& lines);
    // The stored text of a row, of one of its cells (trimmed, not unquoted),
    // and of the current row; a negative row index means the last row.
    virtual std::string ColumnTextOfRow(int row, int column) const;
    virtual std::string RowText(int index) const;
    virtual std::string CurrentRowText();
    void AddRowFromLine(std::string_view line, int lineOrdinal);
    void ProcessCsvHeaderRow();
    void SetCsvColumnText(TCsvRowRecord& record, int index, std::string_view text) const;
    [[noreturn]] void RaiseTableError(const std::string& message) const;
    // The file system every file access of the table goes through: the real
    // one unless a test puts another in its place. It must outlive the table.
    void SetFileSystem(rtl::FileSystem& fileSystem) { fileSystem_ = &fileSystem; }
    rtl::FileSystem& FileSystem() const { return *fileSystem_; }

    // --- row comparison over key columns
    // Negative, zero or positive: the column's texts of two rows (trimmed,
    // not unquoted; upper-cased with CaseInsensitive), as numbers within
    // 0.02 for number and truth columns, else byte by byte.
    int CompareColumnText(const TCsvColumnRecord& column, const TCsvRowRecord& left,
                          const TCsvRowRecord& right) const;
    // Compares over the first count columns, each ascending or not.
    int InternalCompare(const TArrayOfPCsvColumn& columns, int count, const std::vector<bool>& ascending,
                        const TCsvRowRecord* left, const TCsvRowRecord* right) const;
    // The first stored row whose key equals the row's, or -1.
    int FindKeyRow(const TCsvRowRecord& row);
    const TArrayOfPCsvColumn& KeyColumns() const { return keyColumns_; }
    // The record buffer a field read or write works on, or null.
    virtual db::TRecordBuffer StateBuffer() const;

protected:
    // --- settings (TCsvDataSet publishes them)
    const std::string& FileName() const { return fileName_; }
    virtual void SetFileName(const std::string& fileName);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    bool Changed() const { return changed_; }
    void SetChanged(bool value) { changed_ = value; }
    const std::string& CsvFieldDef() const { return csvFieldDef_; }
    void SetCsvFieldDef(const std::string& definition);
    const std::string& CsvKeyDef() const { return csvKeyDef_; }
    void SetCsvKeyDef(const std::string& keyDef) { csvKeyDef_ = keyDef; }
    bool CsvUniqueKeys() const { return csvUniqueKeys_; }
    void SetCsvUniqueKeys(bool value) { csvUniqueKeys_ = value; }
    bool HasHeaderRow() const { return hasHeaderRow_; }
    void SetHasHeaderRow(bool value) { hasHeaderRow_ = value; }
    bool ValidateHeaderRow() const { return validateHeaderRow_; }
    void SetValidateHeaderRow(bool value) { validateHeaderRow_ = value; }
    bool ExtendedHeaderInfo() const { return extendedHeaderInfo_; }
    void SetExtendedHeaderInfo(bool value) { extendedHeaderInfo_ = value; }
    bool CaseInsensitive() const { return caseInsensitive_; }
    void SetCaseInsensitive(bool value) { caseInsensitive_ = value; }
    char Separator() const { return separator_; }
    // Refuses (ECsvDataSetError) the bytes that cannot separate cells.
    void SetSeparator(char separator);
    bool LoadsFromFile() const { return loadsFromFile_; }
    void SetLoadsFromFile(bool value) { loadsFromFile_ = value; }
    bool SavesChanges() const { return savesChanges_; }
    void SetSavesChanges(bool value) { savesChanges_ = value; }
    int AutoBackupCount() const { return autoBackupCount_; }
    void SetAutoBackupCount(int value) { autoBackupCount_ = value; }
    bool StoreDefs() const { return storeDefs_; }
    void SetStoreDefs(bool value) { storeDefs_ = value; }
    int TimeZoneCorrection() const { return timeZoneCorrection_; }
    void SetTimeZoneCorrection(int seconds) { timeZoneCorrection_ = seconds; }
    bool EnquoteBackslash() const { return enquoteBackslash_; }
    void SetEnquoteBackslash(bool value) { enquoteBackslash_ = value; }
    const std::string& HeaderRow() const { return headerRow_; }

public:
    TCsvOnSpecialData OnSpecialData;
    TCsvOnGetFieldData OnGetFieldData;
    TCsvOnSetFieldData OnSetFieldData;

protected:
    // --- saving
    virtual void WriteRowsToList(rtl::TStringList& lines);
    virtual void WriteToFile(const std::string& path);
    virtual void SaveIfChanged();

    // --- the framework's hooks
    void InternalOpen() override;
    void InternalClose() override;
    bool IsCursorOpen() const override { return cursorOpen_; }
    void InternalInitFieldDefs() override;
    db::TGetResult FetchRow(db::TRecordBuffer buffer, db::TGetMode mode, bool doCheck) override;
    void InternalFirst() override { cursor_ = BeforeFirst; }
    void InternalLast() override { cursor_ = AfterLast; }
    int GetRecordCount() override { return rows_.Count(); }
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
    void SetFieldData(const db::TField& field, const void* source) override;
    void InternalPost() override;
    void InternalDelete() override;
    void InternalAddRecord(const void* buffer, bool append) override;
    bool GetCanModify() override { return !readOnly_; }
    bool FindRowByValues(const std::string& fieldNames, const db::Variant& values,
                         db::TLocateOptions options) override;
    // A column's value in a row as the locate request compares it.
    db::Variant ColumnValueAsVariant(TCsvColumnRecord* column, const db::TField& field, int row);

    int Cursor() const { return cursor_; }

private:
    // The file's text while an open reads it; lines are split on the fly.
    struct FileLines {
        rtl::TextBuffer text;
        // The text ends at its first NUL byte, which is left in place here.
        std::string_view FirstLine() const;
        bool HasLine() const;
    };

    bool LoadFileLines();
    void PadRowsForAddedColumns();
    void LoadRowsFromFileLines();
    template <typename LineSource>
    void LoadRowsFromLines(LineSource& nextLine);
    void CloseCursor();
    // Finds the column of a data field, matching the header first when a list
    // operation asked for it; null when the field has none.
    TCsvColumnRecord* ColumnOfField(const db::TField& field) const;
    int PhysicalIndexOf(TCsvColumnRecord& column);
    void EnsureHeaderMatched();
    // The cell text of a text field's value, quoted where the value needs it;
    // refuses a value that no cell text reads back as.
    std::string TextCellText(const db::TField& field, const void* source);
    // Writes a cell's text into the row, or refuses (raising) and leaves the
    // row as it was when the row would not read back with this cell as value.
    void WriteCell(TCsvRowRecord& record, int physical, const std::string& text, const std::string& value,
                   bool isText) const;
    // A row that ends inside an open quote gets its last cell written again
    // in a form that closes the quote, so that cells can follow it.
    void CloseQuoteBeforeNewCells(TCsvRowRecord& record) const;

protected:
    // Typed values: the conversion of a non-empty cell text into the field's
    // data form (false: the text does not convert), and the cell text of a
    // value in data form.
    virtual bool ReadTypedValue(const db::TField& field, const TCsvColumnRecord& column, const std::string& text,
                                void* destination);
    virtual std::string TypedCellText(const db::TField& field, const TCsvColumnRecord& column, const void* source);

private:
    // What matching a header text against the columns gives: each column's
    // cell index (in definition order), the header's own cells, and the
    // columns it lacked, which are appended after its last cell.
    struct HeaderMatch {
        std::vector<int> physical;
        std::vector<std::string> cells;
        std::string appended;
        int added = 0;
    };
    // Matches a header text as the header row is matched; raises what
    // ProcessCsvHeaderRow raises, with the match filled as far as it got.
    void MatchHeader(const std::string& header, HeaderMatch& match) const;
    // Gives every column its position, as the next field access would.
    void EnsureColumnPositions();
    // The header line a save writes (none without a header row): it names,
    // for every cell position, the column whose cells are there, so that a
    // table with the same settings reads the file back with every column in
    // its place; a table whose columns could not be read back so is refused.
    std::optional<std::string> WrittenHeaderLine();
    // Refuses (raising) a row that would not load again as the same cells.
    void CheckRowReadsBack(const TCsvRowRecord& record) const;
    bool ListLineZeroIsHeader(const rtl::TStringList& lines) const;
    void MapCursor();
    int RowIndexOrLast(int index) const;

    // settings
    std::string fileName_;
    bool readOnly_ = false;
    bool changed_ = false;
    std::string csvFieldDef_;
    std::string csvKeyDef_;
    bool csvUniqueKeys_ = false;
    bool hasHeaderRow_ = true;
    bool validateHeaderRow_ = true;
    bool extendedHeaderInfo_ = false;
    bool caseInsensitive_ = false;
    char separator_ = ',';
    bool loadsFromFile_ = true;
    bool savesChanges_ = true;
    int autoBackupCount_ = 0;
    bool storeDefs_ = false;
    int timeZoneCorrection_ = 0;
    bool enquoteBackslash_ = false;
    rtl::FileSystem* fileSystem_ = &rtl::DefaultFileSystem();

protected:
    // state
    std::string tablePath_;
    std::string creationDirectory_;
    bool cursorOpen_ = false;
    int cursor_ = BeforeFirst;
    std::string headerRow_;
    int addedColumnCount_ = 0;
    // The cells of the header that gave the columns their positions.
    std::vector<std::string> matchedHeaderCells_;
    bool headerReprocessPending_ = false;
    std::string emptyRowText_;
    std::optional<FileLines> fileLines_;
    TCsvColumns columns_;
    TCsvRows rows_;
    TArrayOfPCsvColumn keyColumns_;
    std::vector<bool> sortDirections_;
    // Counts the closes of the cursor that reached the save, so that
    // destruction tries a pending save exactly once.
    int cursorCloseAttempts_ = 0;
    bool insertBlocked_ = false;
    bool postingBlocked_ = false;
};

// The table with its settings published.
class TCsvDataSet : public TCustomCsvDataSet {
public:
    using TCustomCsvDataSet::AutoBackupCount;
    using TCustomCsvDataSet::CaseInsensitive;
    using TCustomCsvDataSet::Changed;
    using TCustomCsvDataSet::CsvFieldDef;
    using TCustomCsvDataSet::CsvKeyDef;
    using TCustomCsvDataSet::CsvUniqueKeys;
    using TCustomCsvDataSet::EnquoteBackslash;
    using TCustomCsvDataSet::ExtendedHeaderInfo;
    using TCustomCsvDataSet::FileName;
    using TCustomCsvDataSet::HasHeaderRow;
    using TCustomCsvDataSet::HeaderRow;
    using TCustomCsvDataSet::LoadsFromFile;
    using TCustomCsvDataSet::ReadOnly;
    using TCustomCsvDataSet::SavesChanges;
    using TCustomCsvDataSet::Separator;
    using TCustomCsvDataSet::SetAutoBackupCount;
    using TCustomCsvDataSet::SetCaseInsensitive;
    using TCustomCsvDataSet::SetChanged;
    using TCustomCsvDataSet::SetCsvFieldDef;
    using TCustomCsvDataSet::SetCsvKeyDef;
    using TCustomCsvDataSet::SetCsvUniqueKeys;
    using TCustomCsvDataSet::SetEnquoteBackslash;
    using TCustomCsvDataSet::SetExtendedHeaderInfo;
    using TCustomCsvDataSet::SetFileName;
    using TCustomCsvDataSet::SetHasHeaderRow;
    using TCustomCsvDataSet::SetLoadsFromFile;
    using TCustomCsvDataSet::SetReadOnly;
    using TCustomCsvDataSet::SetSavesChanges;
    using TCustomCsvDataSet::SetSeparator;
    using TCustomCsvDataSet::SetStoreDefs;
    using TCustomCsvDataSet::SetTimeZoneCorrection;
    using TCustomCsvDataSet::SetValidateHeaderRow;
    using TCustomCsvDataSet::StoreDefs;
    using TCustomCsvDataSet::TimeZoneCorrection;
    using TCustomCsvDataSet::ValidateHeaderRow;
};

}  // namespace csvtable
