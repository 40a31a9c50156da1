// Reading and writing field values in the row text of a record buffer. The
// column's value codec turns cell text into values and back; the cell writer
// keeps a write only when the row reads back the same.
#include <cstring>

#include "csvtable/columns/value_codec.h"
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "csvtable/format/cell_writer.h"
#include "csvtable/format/record_cells.h"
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

TCsvColumnRecord& TCustomCsvDataSet::ColumnOfField(const db::TField& field) {
    TCsvColumnRecord* column = parts_->layout.Columns().FindColumnByFieldNo(field.FieldNo());
    if (!column)
        RaiseTableError(rtl::Format("Unable to locate CSV file information for field %s", field.Name().c_str()));
    return *column;
}

int TCustomCsvDataSet::PlaceOfColumn(TCsvColumnRecord& column, const db::TField& field) {
    const int physical = parts_->layout.PhysicalIndexOf(column);
    if (physical < 0)
        RaiseTableError(rtl::Format("Physical location of CSV field %s unknown", field.FieldName().c_str()));
    return physical;
}

bool TCustomCsvDataSet::ReadFieldValue(const db::TField& field, void* destination) {
    if (!cursorOpen_) return false;
    parts_->layout.EnsureHeaderRow();
    const db::TRecordBuffer buffer = StateBuffer();
    if (!buffer) return false;

    if (field.FieldKind() != db::TFieldKind::fkData) {
        if (!FitsCalcArea(field)) return false;
        const char* slot = CalcAreaOf(buffer) + field.Offset();
        if (!slot[0]) return false;
        if (destination) std::memcpy(destination, slot + 1, static_cast<size_t>(field.DataSize()));
        return true;
    }

    TCsvColumnRecord& column = ColumnOfField(field);
    const int physical = PlaceOfColumn(column, field);
    if (field.DataSize() > parts_->settings.limits.WidestReadableField()) return false;

    TCsvRowRecord& record = RowRecordOf(buffer);
    const CsvValueCodec* codec = CodecFor(field.DataType(), column.Kind);
    const std::string_view cell = CsvColumnTextView(CellsForReading(record), physical);
    // Mostly the value is the cell text itself, read where it lies; a copy is
    // made only when it differs or a handler may change the buffer.
    std::string made;
    std::string_view value = codec ? codec->ValueTextView(cell, parts_->settings, made) : cell;
    if (OnGetFieldData && record.LineOrdinal >= 0 && !record.GetDataGuard) {
        // The handler may give another text, which the buffer's cell then
        // holds as it stands.
        GetDataGuard guard(record);
        if (value.data() != made.data()) value = made = std::string(value);
        std::string handed = made;
        {
            const HandlerScope handling(*this);
            OnGetFieldData(*this, 0, nullptr, field.FieldName(), handed);
        }
        if (handed != made) {
            SetCsvColumnText(record, physical, handed);
            made = std::move(handed);
            value = made;
        }
    }
    const bool isText = field.DataType() == db::TFieldType::ftString;
    // A typed cell that is empty, or holds a text the settings name as
    // missing ("NA"), has no value.
    if (!isText && (value.empty() || (codec && codec->IsNoValue(value, parts_->settings)))) return false;
    if (!destination) return !value.empty();
    if (!codec) RaiseNoCodec(field.DataType(), parts_->settings);
    return codec->ToData(value, field, destination, parts_->settings);
}

void TCustomCsvDataSet::SetFieldData(const db::TField& field, const void* source) {
    const db::TRecordBuffer buffer = StateBuffer();
    if (!buffer) return;
    // A value written: views of the row read before end here.
    ForgetRowViews();
    parts_->layout.EnsureHeaderRow();

    if (field.FieldKind() != db::TFieldKind::fkData) {
        if (!FitsCalcArea(field)) return;
        char* slot = CalcAreaOf(buffer) + field.Offset();
        slot[0] = source ? 1 : 0;
        if (source) std::memcpy(slot + 1, source, static_cast<size_t>(field.DataSize()));
        return;
    }

    TCsvColumnRecord* column = parts_->layout.Columns().FindColumnByFieldNo(field.FieldNo());
    if (!column) return;
    const int physical = parts_->layout.PhysicalIndexOf(*column);
    if (physical < 0) return;

    const CsvValueCodec* codec = CodecFor(field.DataType(), column->Kind);
    CsvCellWrite write;
    if (source) {
        if (!codec) RaiseNoCodec(field.DataType(), parts_->settings);
        write = codec->FromData(source, field, parts_->settings);
    }
    TCsvRowRecord& record = RowRecordOf(buffer);
    WriteCheckedCell(record, physical, write.cellText, write.valueText, codec, parts_->layout, parts_->settings);
    if (OnSetFieldData && record.LineOrdinal >= 0) {
        const HandlerScope handling(*this);
        OnSetFieldData(*this, 0, nullptr, field.FieldName(), write.cellText);
    }
    MarkCsvColumnChanged(record, physical);
    changed_ = true;
    DataEvent(db::TDataEvent::deFieldChange, &field);
}

}  // namespace csvtable
