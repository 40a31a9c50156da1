// Reading and writing field values in the row text of a record buffer.
#include <algorithm>
#include <cstring>

#include "csvtable/csv_dataset.h"
#include "csvtable/csv_line.h"
#include "csvtable/csv_quoting.h"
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
    if (!column) RaiseTableError(rtl::Format("Unable to locate CSV file information for field %s", field.Name().c_str()));
    const int physical = PhysicalIndexOf(*column);
    if (physical < 0) RaiseTableError(rtl::Format("Physical location of CSV field %s unknown", field.FieldName().c_str()));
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
    const size_t length = strnlen(chars, static_cast<size_t>(field.Size()));
    std::string value(chars, length);
    const bool needsQuotes = value.find_first_of(std::string{separator_, '\r', '\n', QuoteChar}) != std::string::npos ||
                             (enquoteBackslash_ && value.find(Backslash) != std::string::npos);
    return needsQuotes ? EnquoteValue(value) : value;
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

    std::string text;
    if (source) {
        text = field.DataType() == db::TFieldType::ftString ? TextCellText(field, source)
                                                             : TypedCellText(field, *column, source);
    }
    TCsvRowRecord& record = RowRecordOf(buffer);
    SetCsvColumnText(record, physical, text);
    if (OnSetFieldData && record.LineOrdinal >= 0) OnSetFieldData(*this, 0, nullptr, field.FieldName(), text);
    MarkCsvColumnChanged(record, physical);
    changed_ = true;
    DataEvent(db::TDataEvent::deFieldChange, &field);
}

}  // namespace csvtable
