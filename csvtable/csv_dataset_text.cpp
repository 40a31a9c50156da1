// Reading a text field's value as text, without the round trip through its
// data form: what every walk over a table does for every cell; and as a view
// of the row, without a copy.
#include "csvtable/columns/value_codec.h"
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "csvtable/format/record_cells.h"

namespace csvtable {

bool TCustomCsvDataSet::ReadFieldText(const db::TField& field, std::string& text) {
    std::string dequoted;
    const std::optional<std::string_view> valueText = PlainValueText(field, dequoted);
    if (!valueText) return TDataSet::ReadFieldText(field, text);
    text.assign(TextFieldData(*valueText, field));
    return true;
}

std::optional<std::string_view> TCustomCsvDataSet::FieldTextView(const db::TField& field) {
    std::string dequoted;
    const std::optional<std::string_view> valueText = PlainValueText(field, dequoted);
    if (!valueText) {
        // As Get<std::string> reads it.
        std::optional<std::string> text = CsvRowValue<std::string>::Read(field);
        if (!text) return std::nullopt;
        return parts_->rowScratch.Keep(*text);
    }
    // A text field has no value exactly when its value text is empty.
    if (valueText->empty()) return std::nullopt;
    const std::string_view value = TextFieldData(*valueText, field);
    return value.data() == dequoted.data() || value.empty() ? parts_->rowScratch.Keep(value)
                                                            : parts_->rowScratch.Lend(value);
}

void TCustomCsvDataSet::ForgetRowViews() { parts_->rowScratch.Forget(); }

std::optional<std::string_view> TCustomCsvDataSet::PlainValueText(const db::TField& field, std::string& storage) {
    const TCsvColumnRecord* column = nullptr;
    if (cursorOpen_ && !OnGetFieldData && field.FieldKind() == db::TFieldKind::fkData &&
        field.DataType() == db::TFieldType::ftString && !parts_->layout.HeaderRow().empty() &&
        field.DataSize() <= parts_->settings.limits.WidestReadableField()) {
        column = parts_->layout.Columns().FindColumnByFieldNo(field.FieldNo());
    }
    const db::TRecordBuffer buffer = column && column->PhysicalIndex >= 0 ? StateBuffer() : nullptr;
    if (!buffer || !HasCodecFor(db::TFieldType::ftString, column->Kind)) return std::nullopt;
    const std::string_view cell = CsvColumnTextView(ViewOf(RowRecordOf(buffer)), column->PhysicalIndex);
    // A quoted cell is read between its quotes, copied only when it holds
    // doubled quotes or escapes.
    return CsvValueCodec::ValueTextView(cell, parts_->settings, storage);
}

std::string_view TCustomCsvDataSet::TextFieldData(std::string_view valueText, const db::TField& field) {
    // What the data form holds: the first Size bytes, up to a zero byte.
    const std::string_view value = valueText.substr(0, static_cast<size_t>(field.Size()));
    return value.substr(0, value.find('\0'));
}

}  // namespace csvtable
