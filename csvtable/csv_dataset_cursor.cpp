// Record buffers, fetching rows, row numbers and bookmarks.
#include <cstring>

#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "rtl/format.h"

namespace csvtable {

// Buffers are reused from row to row, so the calculated area is zeroed before GetCalcFields fills
// it; otherwise values left from another row could show through.
void TCustomCsvDataSet::ClearCalcFields(db::TRecordBuffer buffer) {
    std::memset(CalcAreaOf(buffer), 0, static_cast<size_t>(CalcFieldsSize()));
}

// Moves cursor_ as the mode asks, then copies that row into the buffer. The move comes first, so a
// copy or calculation that throws leaves the cursor on the new row.
db::TGetResult TCustomCsvDataSet::FetchRow(db::TRecordBuffer buffer, db::TGetMode mode, bool doCheck) {
    using db::TGetResult;
    // The row is left: views of it end here.
    ForgetRowViews();
    const int count = parts_->rows.Count();
    // An empty table answers grEOF for every mode, gmPrior included, and leaves cursor_ alone.
    if (count == 0) return TGetResult::grEOF;
    TGetResult result = TGetResult::grOK;
    // A mode outside the three (a value cast from elsewhere) is the caller's fault.
    if (mode != db::TGetMode::gmCurrent && mode != db::TGetMode::gmNext && mode != db::TGetMode::gmPrior) {
        RaiseTableError("Invalid option to GetMode");
    }
    switch (mode) {
        case db::TGetMode::gmCurrent:
            if (cursor_ == BeforeFirst || cursor_ == AfterLast) result = TGetResult::grError;
            break;
        case db::TGetMode::gmNext:
            if (cursor_ == AfterLast) return TGetResult::grEOF;
            ++cursor_;
            // With 3 rows and cursor_ at 2, the step gives 3, which is no row, so cursor_ becomes
            // AfterLast; a gmPrior from there returns to row 2.
            if (cursor_ >= count) {
                cursor_ = AfterLast;
                return TGetResult::grEOF;
            }
            break;
        case db::TGetMode::gmPrior:
            if (cursor_ == BeforeFirst) return TGetResult::grBOF;
            if (cursor_ == AfterLast) {
                cursor_ = count - 1;
            } else if (cursor_ > 0) {
                --cursor_;
            } else {
                // On row 0 the cursor stays where it is; only the result reports the beginning.
                return TGetResult::grBOF;
            }
            break;
    }
    if (result == TGetResult::grError) {
        if (doCheck) RaiseTableError("No records");
        return result;
    }
    TCsvRowRecord& record = RowRecordOf(buffer);
    try {
        // A row as read comes counted: its reads need not count it again.
        if (CsvRowCount counted; parts_->rows.CopyTo(cursor_, record, &counted)) {
            parts_->readCells.Take(record, counted, parts_->rowCells.recordChanges);
        }
        // RecordIndex ties the buffer to its row: GetRecNo, StandsOnRow, the bookmarks and
        // InternalSetToRecord all read it.
        record.BookmarkFlag = db::TBookmarkFlag::bfCurrent;
        record.RecordIndex = cursor_;
        ClearCalcFields(buffer);
        GetCalcFields(buffer);
    } catch (const ECsvDataSetError&) {
        // A table error passes unchanged; other rtl exceptions are raised again as table errors
        // with the zero-based row number in front.
        throw;
    } catch (const rtl::Exception& error) {
        RaiseTableError(rtl::Format("Problem reading row %d ", cursor_) + error.Message());
    }
    return TGetResult::grOK;
}

// A row number alone is not enough, since it may mean another row once the generation differs.
bool TCustomCsvDataSet::StandsOnRow(int row, uint64_t generation) const {
    if (State() != db::TDataSetState::dsBrowse || parts_->rows.Generation() != generation) return false;
    const db::TRecordBuffer buffer = ActiveBuffer();
    return buffer && RowRecordOf(buffer).RecordIndex == row;
}

// Zero-based, or -1 without a buffer. While fields are being calculated, the row at hand is in
// CalcBuffer, not the active buffer.
int TCustomCsvDataSet::GetRecNo() {
    const db::TRecordBuffer buffer = State() == db::TDataSetState::dsCalcFields ? CalcBuffer() : ActiveBuffer();
    return buffer ? RowRecordOf(buffer).RecordIndex : -1;
}

// A number outside 0 to count - 1 is ignored without an error.
void TCustomCsvDataSet::SetRecNo(int rowNumber) {
    if (rowNumber < 0 || rowNumber >= parts_->rows.Count()) return;
    cursor_ = rowNumber;
    Resync();
}

// A bookmark is the row's number as an int32_t, so it marks a position and does not follow a row
// that moves. All bookmark methods must keep to this size.
void TCustomCsvDataSet::GetBookmarkData(db::TRecordBuffer buffer, void* data) {
    std::memcpy(data, &RowRecordOf(buffer).RecordIndex, sizeof(int32_t));
}

void TCustomCsvDataSet::SetBookmarkData(db::TRecordBuffer buffer, const void* data) {
    std::memcpy(&RowRecordOf(buffer).RecordIndex, data, sizeof(int32_t));
}

db::TBookmarkFlag TCustomCsvDataSet::GetBookmarkFlag(db::TRecordBuffer buffer) {
    return RowRecordOf(buffer).BookmarkFlag;
}

void TCustomCsvDataSet::SetBookmarkFlag(db::TRecordBuffer buffer, db::TBookmarkFlag flag) {
    RowRecordOf(buffer).BookmarkFlag = flag;
}

// The index is taken unchecked; IsValidBookmark is the range test.
void TCustomCsvDataSet::InternalGotoBookmark(const void* bookmark) {
    int32_t index = 0;
    std::memcpy(&index, bookmark, sizeof index);
    cursor_ = index;
}

void TCustomCsvDataSet::InternalSetToRecord(db::TRecordBuffer buffer) { cursor_ = RowRecordOf(buffer).RecordIndex; }

bool TCustomCsvDataSet::IsValidBookmark(const void* bookmark) {
    if (!bookmark) return false;
    int32_t index = 0;
    std::memcpy(&index, bookmark, sizeof index);
    return index >= 0 && index < parts_->rows.Count();
}

int TCustomCsvDataSet::CompareBookmarkData(const void* left, const void* right) {
    // A missing bookmark sorts before every real one.
    constexpr int32_t kMissing = -2147483647;
    int32_t a = kMissing;
    int32_t b = kMissing;
    if (left) std::memcpy(&a, left, sizeof a);
    if (right) std::memcpy(&b, right, sizeof b);
    // Compared rather than subtracted: 5 minus kMissing would overflow an int32_t. Two missing
    // bookmarks compare equal.
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace csvtable
