// Reading and writing field values in the row text of a record buffer.
#include <algorithm>
#include <cstring>

#include "csvtable/csv_dataset.h"
#include "csvtable/csv_line.h"
#include "csvtable/csv_quoting.h"
#include "csvtable/csv_row_check.h"
#include "rtl/format.h"

namespace csvtable {

namespace {

// Calculated and lookup fields keep a presence byte and their value here.
constexpr int kCalcAreaLimit = 256;

bool FitsCalcArea(const db::TField& field) {
    return field.Offset() >= 0 && field.Offset() + field.DataSize() <= kCalcAreaLimit;
}

// Clears the buffer's get-data guard however the handler ends.
class GetDataGuard {
public:
    explicit GetDataGuard(TCsvRowRecord& record) : record_(record) { record_.GetDataGuard = 1; }
    ~GetDataGuard() { record_.GetDataGuard = 0; }
    GetDataGuard(const GetDataGuard&) = delete;
    GetDataGuard& operator=(const GetDataGuard&) = delete;

private:
    TCsvRowRecord& record_;
};

}  // namespace

void TCustomCsvDataSet::EnsureHeaderMatched() {
    if (headerRow_.empty()) {
        headerRow_ = HeaderText();
        ProcessCsvHeaderRow();
    }
}

int TCustomCsvDataSet::PhysicalIndexOf(TCsvColumnRecord& column) {
    if (column.PhysicalIndex < 0 && headerReprocessPending_) {
        headerReprocessPending_ = false;
        ProcessCsvHeaderRow();
    }
    return column.PhysicalIndex;
}

bool TCustomCsvDataSet::ReadFieldValue(const db::TField& field, void* destination) {
    if (!cursorOpen_) return false;
    EnsureHeaderMatched();
    const db::TRecordBuffer buffer = StateBuffer();
    if (!buffer) return false;

    if (field.FieldKind() != db::TFieldKind::fkData) {
        if (!FitsCalcArea(field)) return false;
        const char* slot = CalcAreaOf(buffer) + field.Offset();
        if (!slot[0]) return false;
        if (destination) std::memcpy(destination, slot + 1, static_cast<size_t>(field.DataSize()));
        return true;
    }

    TCsvColumnRecord* column = columns_.FindColumnByFieldNo(field.FieldNo());
    if (!column)
        RaiseTableError(rtl::Format("Unable to locate CSV file information for field %s", field.Name().c_str()));
    const int physical = PhysicalIndexOf(*column);
    if (physical < 0)
        RaiseTableError(rtl::Format("Physical location of CSV field %s unknown", field.FieldName().c_str()));
    if (field.DataSize() > MAXLINELENGTH) return false;

    TCsvRowRecord& record = RowRecordOf(buffer);
    const bool isText = field.DataType() == db::TFieldType::ftString;
    std::string_view text = CsvColumnTextView(ViewOf(record), physical);
    std::string owned;
    if (isText && IsQuotedCell(text)) {
        owned = DequoteValue(std::string(text));
        text = owned;
    }
    if (OnGetFieldData && record.LineOrdinal >= 0 && !record.GetDataGuard) {
        GetDataGuard guard(record);
        std::string value(text);
        OnGetFieldData(*this, 0, nullptr, field.FieldName(), value);
        if (value != text) {
            SetCsvColumnText(record, physical, value);
            owned = std::move(value);
            text = owned;
        }
    }
    if (!isText && text.empty()) return false;
    if (!destination) return !text.empty();
    if (isText) {
        const size_t size = static_cast<size_t>(field.Size());
        const size_t copied = std::min(text.size(), size);
        auto* out = static_cast<char*>(destination);
        if (copied > 0) std::memcpy(out, text.data(), copied);
        std::memset(out + copied, 0, size + 1 - copied);
        return true;
    }
    return ReadTypedValue(field, *column, std::string(text), destination);
}

std::string TCustomCsvDataSet::TextCellText(const db::TField& field, const void* source) {
    const char* chars = static_cast<const char*>(source);
    const std::string value(chars, strnlen(chars, static_cast<size_t>(field.Size())));
    if (!enquoteBackslash_ && HoldsLineBreak(value)) {
        // Outside backslash mode no cell text reads back as a line break.
        RaiseTableError(
            rtl::Format("Value of field %s holds a line break, which is stored only with EnquoteBackslash set",
                        field.FieldName().c_str()));
    }
    return ValueNeedsQuotes(value, separator_, enquoteBackslash_) ? EnquoteValue(value) : value;
}

void TCustomCsvDataSet::CloseQuoteBeforeNewCells(TCsvRowRecord& record) const {
    const int last = CellCountOf(record) - 1;
    TCsvColumnRecord* owner = nullptr;
    for (int i = 0; i < columns_.Count(); ++i) {
        if (columns_[i].PhysicalIndex == last) owner = &columns_[i];
    }
    // A text cell is written again in its quoted form, which reads as the
    // same value; the text of other cells is taken as it stands, so there
    // is no such form for them.
    if (!owner || owner->Kind != TCsvColumnKind::Text) {
        RaiseTableError("Cannot add cells to a row that ends inside an open quote");
    }
    const std::string cell = GetCsvColumnText(record, last);
    const std::string value = IsQuotedCell(cell) ? DequoteValue(cell) : cell;
    SetCsvColumnText(record, last, EnquoteText(value, enquoteBackslash_));
}

void TCustomCsvDataSet::WriteCell(TCsvRowRecord& record, int physical, const std::string& text,
                                  const std::string& value, bool isText) const {
    // The write is made on a copy and kept only when the row, written and
    // loaded again, gives every cell as before and this one as its value.
    TCsvRowRecord updated;
    std::memcpy(&updated, &record, sizeof updated);
    if (physical >= CellCountOf(updated) && CsvLineEndsInsideQuotes(updated.RowText, enquoteBackslash_)) {
        CloseQuoteBeforeNewCells(updated);
    }
    SetCsvColumnText(updated, physical, text);
    std::string readBack = GetCsvColumnText(updated, physical);
    if (isText && IsQuotedCell(readBack)) readBack = DequoteValue(readBack);
    if (readBack != value || !RowReadsBack(updated, separator_, enquoteBackslash_)) {
        RaiseTableError("Cannot store this value: the row would not read back the same");
    }
    std::memcpy(&record, &updated, sizeof record);
}

void TCustomCsvDataSet::SetFieldData(const db::TField& field, const void* source) {
    const db::TRecordBuffer buffer = StateBuffer();
    if (!buffer) return;
    EnsureHeaderMatched();

    if (field.FieldKind() != db::TFieldKind::fkData) {
        if (!FitsCalcArea(field)) return;
        char* slot = CalcAreaOf(buffer) + field.Offset();
        slot[0] = source ? 1 : 0;
        if (source) std::memcpy(slot + 1, source, static_cast<size_t>(field.DataSize()));
        return;
    }

    TCsvColumnRecord* column = columns_.FindColumnByFieldNo(field.FieldNo());
    if (!column) return;
    const int physical = PhysicalIndexOf(*column);
    if (physical < 0) return;

    const bool isText = field.DataType() == db::TFieldType::ftString;
    std::string text;
    std::string value;
    if (source) {
        if (isText) {
            const char* chars = static_cast<const char*>(source);
            value.assign(chars, strnlen(chars, static_cast<size_t>(field.Size())));
            text = TextCellText(field, source);
        } else {
            text = TypedCellText(field, *column, source);
            value = text;
        }
    }
    TCsvRowRecord& record = RowRecordOf(buffer);
    WriteCell(record, physical, text, value, isText);
    if (OnSetFieldData && record.LineOrdinal >= 0) OnSetFieldData(*this, 0, nullptr, field.FieldName(), text);
    MarkCsvColumnChanged(record, physical);
    changed_ = true;
    DataEvent(db::TDataEvent::deFieldChange, &field);
}

}  // namespace csvtable
