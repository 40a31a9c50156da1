/*
 * Keeps table rows as flat byte arrays and moves them in and out of the framework's record buffers
 * by plain memory copies. The columns given to the constructor fix where each cell lies; opening
 * turns them into field definitions and sizes the buffers to match. A fetch copies a row into a
 * buffer and stamps it with the row's index, which then serves as bookmark, row number and way
 * back to the row. Fetching, positioning, posting and deleting share one cursor, so a post or
 * delete acts where the last positioning left it. Armed failures are thrown before rows or cursor
 * change.
 */
#include "tests/unit/db/memory_dataset.h"

#include <algorithm>
#include <cstring>

#include "rtl/exception.h"

namespace test {

namespace {

// A record buffer: the record index (the bookmark), the bookmark flag, the
// row's cells, then the framework's calculated-field area.
constexpr size_t kRecordIndexAt = 0;
// The index fills bytes 0 to 3 and the flag byte 4; bytes 5 to 7 lie unused before the cells.
constexpr size_t kBookmarkFlagAt = 4;
constexpr size_t kCellsAt = 8;

// Copied out rather than read through a cast pointer, since a char buffer promises no alignment
// for an int32_t.
int32_t RecordIndexOf(const char* buffer) {
    int32_t index = 0;
    std::memcpy(&index, buffer + kRecordIndexAt, sizeof index);
    return index;
}

// A log entry: the step and the row it worked at. Appended rather than
// step + "@" + number, which g++ 12 wrongly warns about.
std::string StepAt(const char* step, int row) { return std::string(step).append("@").append(std::to_string(row)); }

void SetRecordIndex(char* buffer, int32_t index) { std::memcpy(buffer + kRecordIndexAt, &index, sizeof index); }

// Bytes of a cell's value, as its field exchanges it.
int CellValueSize(const MemoryDataSet::Column& column) { return db::FieldDataSize(column.type, column.size); }

}  // namespace

MemoryDataSet::MemoryDataSet(std::vector<Column> columns) : columns_(std::move(columns)) {
    // The running total before a column is added is that column's offset. A column whose values
    // take 4 bytes adds 5, presence byte included, so the next one starts 5 bytes further on.
    for (const Column& column : columns_) {
        cellOffsets_.push_back(rowBytes_);
        rowBytes_ += 1 + CellValueSize(column);
    }
}

// The old rows go first, so if a cell throws, the table is left with the new rows that precede the
// bad one.
void MemoryDataSet::SetRows(const std::vector<RowTexts>& rows) {
    CheckInactive();
    rows_.clear();
    for (const RowTexts& texts : rows) {
        std::vector<char> row(static_cast<size_t>(rowBytes_), '\0');
        // Columns without a text keep their zero presence byte and so are null; texts beyond the
        // last column are ignored.
        for (size_t i = 0; i < columns_.size() && i < texts.size(); ++i) {
            if (texts[i].empty()) continue;
            char* cell = row.data() + cellOffsets_[i];
            cell[0] = 1;
            if (columns_[i].type == db::TFieldType::ftString) {
                // Longer text is cut to the column's size; shorter text is ended by the zeros the
                // row was filled with.
                std::memcpy(cell + 1, texts[i].data(), std::min<size_t>(texts[i].size(), columns_[i].size));
            } else if (columns_[i].type == db::TFieldType::ftInteger) {
                const int32_t value = std::stoi(texts[i]);
                std::memcpy(cell + 1, &value, sizeof value);
            } else {
                throw rtl::Exception("only text and integer cells can be set from text");
            }
        }
        rows_.push_back(std::move(row));
    }
}

std::vector<std::string> MemoryDataSet::StoredRows() const {
    std::vector<std::string> result;
    for (const std::vector<char>& row : rows_) {
        std::string text;
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (i > 0) text += "|";
            const char* cell = row.data() + cellOffsets_[i];
            // A null cell still gets its separator: "r0" followed by a null reads "r0|".
            if (!cell[0]) continue;
            if (columns_[i].type == db::TFieldType::ftString) {
                // Text that fills its column has no closing zero, so the search must stop at the
                // column's size.
                const char* end = cell + 1 + columns_[i].size;
                text += std::string(cell + 1, std::find(cell + 1, end, '\0'));
            } else if (columns_[i].type == db::TFieldType::ftInteger) {
                int32_t value = 0;
                std::memcpy(&value, cell + 1, sizeof value);
                text += std::to_string(value);
            } else {
                text += "?";
            }
        }
        result.push_back(text);
    }
    return result;
}

// Counts down through the reference: with 2 armed, two calls throw and the third goes through. The
// entry is logged before the throw, so it stays in the log.
void MemoryDataSet::FailIfArmed(int& failures, const char* hook) {
    if (failures == 0) return;
    --failures;
    const std::string message = std::string(hook) + " failed";
    log.push_back(message);
    if (faultsAreDatabaseErrors) throw db::EDatabaseError(message);
    throw rtl::Exception(message);
}

// --- opening and closing

void MemoryDataSet::InternalOpen() {
    InternalInitFieldDefs();
    try {
        CreateAndBindFields();
        // Values are copied whole between fields and cells, so a text field
        // must be as wide as its column (the framework checks only types).
        for (int i = 0; i < FieldCount(); ++i) {
            const db::TField& field = Fields(i);
            // Only data fields have a column behind them; FieldNo counts from 1, the columns from
            // 0.
            if (field.FieldKind() == db::TFieldKind::fkData &&
                field.DataSize() != CellValueSize(columns_[static_cast<size_t>(field.FieldNo() - 1)])) {
                DatabaseError("Field " + field.FieldName() + " is not as wide as its column");
            }
        }
    } catch (...) {
        // open_ is still false here, so the bindings are undone at once before the error goes on.
        UnbindFields();
        throw;
    }
    // The three parts must add up to what SlotOf and InternalInitRecord address: 8 bytes of
    // header, a row of 26 and a calculated area of 5 make 39.
    SetRecordBufferSize(static_cast<int>(kCellsAt) + rowBytes_ + CalcFieldsSize());
    cursor_ = kBeforeFirst;
    open_ = true;
}

void MemoryDataSet::InternalClose() {
    UnbindFields();
    cursor_ = kBeforeFirst;
    open_ = false;
}

void MemoryDataSet::InternalInitFieldDefs() {
    // Without this, opening again would add the same definitions twice.
    FieldDefs().Clear();
    for (const Column& column : columns_) FieldDefs().Add(column.name, column.type, column.size);
}

// --- fetching and positioning

db::TGetResult MemoryDataSet::FetchRow(db::TRecordBuffer buffer, db::TGetMode mode, bool doCheck) {
    switch (mode) {
        case db::TGetMode::gmCurrent:
            // Outside the rows there is nothing to copy; doCheck chooses between an exception and
            // a quiet grError.
            if (cursor_ < 0 || cursor_ >= RowCount()) {
                if (doCheck) DatabaseError("No current record");
                return db::TGetResult::grError;
            }
            break;
        case db::TGetMode::gmNext:
            // At the end the cursor parks one past the last row, so turning back fetches that row
            // again: with 5 rows it goes from 4 to 5, and gmPrior returns to 4.
            if (cursor_ + 1 >= RowCount()) {
                cursor_ = RowCount();
                return db::TGetResult::grEOF;
            }
            ++cursor_;
            break;
        case db::TGetMode::gmPrior:
            if (cursor_ <= 0) {
                cursor_ = kBeforeFirst;
                return db::TGetResult::grBOF;
            }
            --cursor_;
            break;
    }
    // Cells and index go in before GetCalcFields, so that calculations find the row complete. The
    // calculated area is cleared first, or values of the buffer's previous row would linger.
    std::memcpy(buffer + kCellsAt, rows_[static_cast<size_t>(cursor_)].data(), static_cast<size_t>(rowBytes_));
    SetRecordIndex(buffer, cursor_);
    SetBookmarkFlag(buffer, db::TBookmarkFlag::bfCurrent);
    ClearCalcFields(buffer);
    GetCalcFields(buffer);
    ++rowsFetched;
    return db::TGetResult::grOK;
}

int MemoryDataSet::GetRecNo() {
    // During calculation the row concerned is in CalcBuffer, which need not be the active record.
    const db::TRecordBuffer buffer = State() == db::TDataSetState::dsCalcFields ? CalcBuffer() : ActiveBuffer();
    return buffer ? RecordIndexOf(buffer) : -1;
}

void MemoryDataSet::SetRecNo(int rowNumber) {
    // Row numbers outside the table are ignored without an error. Otherwise the cursor has to be
    // set before Resync, which refills the window around it.
    if (rowNumber < 0 || rowNumber >= RowCount()) return;
    cursor_ = rowNumber;
    Resync();
}

// Reading ahead can leave the cursor away from the record a buffer holds; the index stored in the
// buffer brings it back.
void MemoryDataSet::InternalSetToRecord(db::TRecordBuffer buffer) {
    FailIfArmed(failingSetToRecords, "set to record");
    cursor_ = RecordIndexOf(buffer);
}

// --- bookmarks

void MemoryDataSet::GetBookmarkData(db::TRecordBuffer buffer, void* data) {
    std::memcpy(data, buffer + kRecordIndexAt, sizeof(int32_t));
}

void MemoryDataSet::SetBookmarkData(db::TRecordBuffer buffer, const void* data) {
    std::memcpy(buffer + kRecordIndexAt, data, sizeof(int32_t));
}

db::TBookmarkFlag MemoryDataSet::GetBookmarkFlag(db::TRecordBuffer buffer) {
    return static_cast<db::TBookmarkFlag>(buffer[kBookmarkFlagAt]);
}

void MemoryDataSet::SetBookmarkFlag(db::TRecordBuffer buffer, db::TBookmarkFlag flag) {
    buffer[kBookmarkFlagAt] = static_cast<char>(flag);
}

void MemoryDataSet::InternalGotoBookmark(const void* bookmark) {
    int32_t index = 0;
    std::memcpy(&index, bookmark, sizeof index);
    cursor_ = index;
}

bool MemoryDataSet::IsValidBookmark(const void* bookmark) {
    if (!bookmark) return false;
    int32_t index = 0;
    std::memcpy(&index, bookmark, sizeof index);
    // A bookmark is just a row index, so it follows the position and not the row: after row 1 of
    // five is deleted, bookmark 1 names the former row 2 and bookmark 4 is invalid.
    return index >= 0 && index < RowCount();
}

int MemoryDataSet::CompareBookmarkData(const void* left, const void* right) {
    // A missing bookmark sorts before every real one.
    int32_t a = INT32_MIN;
    int32_t b = INT32_MIN;
    if (left) std::memcpy(&a, left, sizeof a);
    if (right) std::memcpy(&b, right, sizeof b);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// --- values

char* MemoryDataSet::CalcAreaOf(db::TRecordBuffer buffer) const { return buffer + kCellsAt + rowBytes_; }

char* MemoryDataSet::SlotOf(db::TRecordBuffer buffer, const db::TField& field) const {
    // Fields that are not data fields have no cell in the row; their offset counts from the start
    // of the calculated area.
    if (field.FieldKind() != db::TFieldKind::fkData) return CalcAreaOf(buffer) + field.Offset();
    return buffer + kCellsAt + cellOffsets_[static_cast<size_t>(field.FieldNo() - 1)];
}

void MemoryDataSet::ClearCalcFields(db::TRecordBuffer buffer) {
    std::memset(CalcAreaOf(buffer), 0, static_cast<size_t>(CalcFieldsSize()));
}

bool MemoryDataSet::ReadFieldValue(const db::TField& field, void* destination) {
    const db::TRecordBuffer buffer = StateBuffer();
    if (!buffer) return false;
    const char* slot = SlotOf(buffer, field);
    if (!slot[0]) return false;
    // With a null destination the call only tells whether there is a value.
    if (destination) std::memcpy(destination, slot + 1, static_cast<size_t>(field.DataSize()));
    return true;
}

void MemoryDataSet::SetFieldData(const db::TField& field, const void* source) {
    const db::TRecordBuffer buffer = StateBuffer();
    if (!buffer) return;
    char* slot = SlotOf(buffer, field);
    slot[0] = source ? 1 : 0;
    if (source) {
        std::memcpy(slot + 1, source, static_cast<size_t>(field.DataSize()));
    } else {
        std::memset(slot + 1, 0, static_cast<size_t>(field.DataSize()));
    }
    // Calculated values are filled in during a fetch and are not an edit, so they raise no change
    // event.
    if (field.FieldKind() == db::TFieldKind::fkData) DataEvent(db::TDataEvent::deFieldChange, &field);
}

// --- changing rows

void MemoryDataSet::InternalInitRecord(db::TRecordBuffer buffer) {
    // Zeroed presence bytes make all cells null. The index is -1 until InternalPost gives the row
    // its place.
    std::memset(buffer, 0, kCellsAt + static_cast<size_t>(rowBytes_ + CalcFieldsSize()));
    SetRecordIndex(buffer, -1);
    log.push_back("init");
}

void MemoryDataSet::InternalPost() {
    FailIfArmed(failingPosts, "post");
    // Brings the parked positions into range for an insert: before the first row becomes 0, and
    // after the last stays at the row count, which appends.
    cursor_ = std::clamp(cursor_, 0, RowCount());
    log.push_back(StepAt("post", cursor_));
    const char* cells = EditBuffer() + kCellsAt;
    if (State() == db::TDataSetState::dsEdit) {
        if (cursor_ >= RowCount()) DatabaseError("No record to post to");
        std::memcpy(rows_[static_cast<size_t>(cursor_)].data(), cells, static_cast<size_t>(rowBytes_));
        return;
    }
    rows_.insert(rows_.begin() + cursor_, std::vector<char>(cells, cells + rowBytes_));
    // The rows behind have moved up by one; the buffer now takes the new row's index in place of
    // the -1 it started with.
    SetRecordIndex(EditBuffer(), cursor_);
}

void MemoryDataSet::InternalDelete() {
    FailIfArmed(failingDeletes, "delete");
    log.push_back(StepAt("delete", cursor_));
    if (cursor_ >= 0 && cursor_ < RowCount()) rows_.erase(rows_.begin() + cursor_);
    // After the last of 5 rows is deleted the cursor steps back from 4 to 3; when no row is left
    // it becomes -1, the position before the first.
    if (cursor_ >= RowCount()) cursor_ = RowCount() - 1;
}

void MemoryDataSet::InternalAddRecord(const void* buffer, bool append) {
    std::vector<char> row(static_cast<size_t>(rowBytes_), '\0');
    // Without a buffer the zeroed row is added as it is, with all cells null.
    if (buffer) std::memcpy(row.data(), static_cast<const char*>(buffer) + kCellsAt, row.size());
    const int at = append ? RowCount() : std::clamp(cursor_, 0, RowCount());
    log.push_back(StepAt("add", at));
    rows_.insert(rows_.begin() + at, std::move(row));
    cursor_ = at;
}

bool MemoryDataSet::FindRowByValues(const std::string&, const db::Variant&, db::TLocateOptions) {
    DatabaseError("This engine does not locate");
}

}  // namespace test
