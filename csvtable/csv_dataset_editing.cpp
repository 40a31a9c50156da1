// New rows, posting, deleting: how the row list changes through the edit cycle.
#include <algorithm>
#include <cstring>

#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "csvtable/format/cell_writer.h"
#include "csvtable/format/record_cells.h"

namespace csvtable {

void TCustomCsvDataSet::InternalInitRecord(db::TRecordBuffer buffer) {
    std::memset(buffer, 0, RowRecordBytes(parts_->settings.limits) + static_cast<size_t>(CalcFieldsSize()));
    TCsvRowRecord& record = RowRecordOf(buffer);
    record.LineOrdinal = -1;
    record.BookmarkFlag = db::TBookmarkFlag::bfEOF;
    record.RecordIndex = -1;
    // Every column present and empty; the column count grows as cells are written.
    // A table has fewer columns than a row has room for cells (the definition
    // pass refuses more).
    const int columns = std::min(parts_->layout.Columns().Count() > 0 ? parts_->layout.Columns().Count() : 10,
                                 parts_->settings.limits.recordCells);
    for (int i = 0; i < columns; ++i) {
        if (i > 0) record.RowText[i - 1] = parts_->settings.separator;
        record.ColumnStarts[i] = static_cast<uint16_t>(i);
    }
    record.ColumnStarts[columns] = kEndMarker;
    record.ColumnCount = 0;
}

void TCustomCsvDataSet::MapCursor() {
    if (cursor_ == BeforeFirst) cursor_ = 0;
    if (cursor_ == AfterLast) cursor_ = parts_->rows.Count();
}

void TCustomCsvDataSet::InternalPost() {
    MapCursor();
    if (postingBlocked_) RaiseTableError("Posting to this database has been blocked");
    const TCsvRowRecord& edited = RowRecordOf(EditBuffer());
    if (parts_->settings.csvUniqueKeys) {
        // A row appended at the end is taken as it is; a row put anywhere
        // else, or edited, must not repeat the key of another row.
        const int keyRow = FindKeyRow(edited);
        const bool inserting = State() == db::TDataSetState::dsInsert;
        if (keyRow >= 0 && ((inserting && cursor_ < parts_->rows.Count()) ||
                            (State() == db::TDataSetState::dsEdit && keyRow != cursor_))) {
            throw ECsvKeyError(parts_->settings.fileName + " - Key is not unique ");
        }
    }
    // Field writes are checked as they are made; this catches a row changed
    // otherwise (an OnGetFieldData handler's text).
    CheckRowReadsBack(edited, parts_->settings);
    if (State() == db::TDataSetState::dsEdit) {
        changed_ = true;
        TCsvRowRecord stored;
        CopyRowRecord(stored, edited);
        stored.RowChanged = 1;
        parts_->rows.Replace(cursor_, stored);
        return;
    }
    if (State() != db::TDataSetState::dsInsert) RaiseTableError("Cannot post. Not in dsEdit or dsInsert mode");
    if (insertBlocked_) RaiseTableError("Cannot insert new row. Insert blocked");
    changed_ = true;
    TCsvRowRecord inserted;
    CopyRowRecord(inserted, edited);
    inserted.RowChanged = 1;
    parts_->rows.Insert(cursor_, inserted);
    RowRecordOf(EditBuffer()).RecordIndex = cursor_;
}

void TCustomCsvDataSet::InternalDelete() {
    if (cursor_ >= 0 && cursor_ < parts_->rows.Count()) parts_->rows.Delete(cursor_);
    if (cursor_ >= parts_->rows.Count()) cursor_ = parts_->rows.Count() - 1;
    changed_ = true;
}

void TCustomCsvDataSet::InternalAddRecord(const void* buffer, bool append) {
    if (insertBlocked_) RaiseTableError("InternalAddRecord cannot Add. Insert blocked");
    MapCursor();
    TCsvRowRecord record;
    std::memset(&record, 0, offsetof(TCsvRowRecord, RowText) + 1);
    if (buffer) CopyRowRecord(record, *static_cast<const TCsvRowRecord*>(buffer));
    if (record.RowText[0] == '\0') {
        SplitCsvLine(emptyRowText_, parts_->settings.separator, record, false, false, parts_->settings.limits);
    }
    CheckRowReadsBack(record, parts_->settings);
    record.RowChanged = 1;
    changed_ = true;
    if (append) {
        record.LineOrdinal = parts_->rows.Count();
        parts_->rows.Append(record);
        cursor_ = AfterLast;
    } else {
        record.LineOrdinal = cursor_;
        parts_->rows.Insert(cursor_, record);
    }
}

}  // namespace csvtable
