#pragma once
// A dataset over records held in a vector: the smallest engine that fills
// every hook of the framework, so that the framework's own work (navigation
// and its window of record buffers, bookmarks, row numbers, the edit cycle and
// its events, the binding of fields) is tested without a file format in the
// way.
//
// A stored row keeps each cell in the form fields exchange it (a presence
// byte, then the value's bytes), so a fetch and a post are plain copies. The
// hooks that change rows write what they do into a log that the tests'
// event handlers share, and each of them can be made to fail.
#include <string>
#include <vector>

#include "db/dataset.h"

namespace test {

class MemoryDataSet : public db::TDataSet {
public:
    struct Column {
        std::string name;
        db::TFieldType type;
        int size = 0;  // of a text column
    };
    // A row as text: a cell per column, "" for null. Only text and integer
    // cells have a text form here.
    using RowTexts = std::vector<std::string>;

    // Destroyed while open, it fires no events: the framework releases what
    // is left, and handlers that tests attached may be gone by then.
    explicit MemoryDataSet(std::vector<Column> columns);

    // Replaces the stored rows; only while closed.
    void SetRows(const std::vector<RowTexts>& rows);
    // The stored rows, the cells of each joined by "|".
    std::vector<std::string> StoredRows() const;

    // Answered to the framework's can-modify question.
    bool readOnly = false;

    // The next n calls of that hook fail (before they change anything) with
    // EDatabaseError "<hook> failed", or with a plain rtl::Exception when
    // faultsAreDatabaseErrors is off.
    int failingPosts = 0;
    int failingDeletes = 0;
    int failingSetToRecords = 0;
    bool faultsAreDatabaseErrors = true;

    // "init", "post@<row>", "delete@<row>", "add@<row>", "<hook> failed", in
    // the order they happen; tests add their events' names.
    std::vector<std::string> log;
    // Records copied into the framework's buffers.
    int rowsFetched = 0;
    // Notices of changed field definitions.
    int fieldDefsChanges = 0;

    void FieldDefsChanged() override { ++fieldDefsChanges; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool IsCursorOpen() const override { return open_; }
    void InternalInitFieldDefs() override;
    db::TGetResult FetchRow(db::TRecordBuffer buffer, db::TGetMode mode, bool doCheck) override;
    void InternalFirst() override { cursor_ = kBeforeFirst; }
    void InternalLast() override { cursor_ = RowCount(); }
    int GetRecordCount() override { return RowCount(); }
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
    bool GetCanModify() override { return !readOnly; }
    bool FindRowByValues(const std::string& fieldNames, const db::Variant& values, db::TLocateOptions options) override;

private:
    // The engine's cursor: a row index, kBeforeFirst, or the row count for
    // after the last row.
    static constexpr int kBeforeFirst = -1;

    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Where a field's presence byte lies in a record buffer.
    char* SlotOf(db::TRecordBuffer buffer, const db::TField& field) const;
    char* CalcAreaOf(db::TRecordBuffer buffer) const;
    void FailIfArmed(int& failures, const char* hook);

    std::vector<Column> columns_;
    std::vector<int> cellOffsets_;  // of each column's presence byte in a row
    int rowBytes_ = 0;
    std::vector<std::vector<char>> rows_;
    int cursor_ = kBeforeFirst;
    bool open_ = false;
};

}  // namespace test
