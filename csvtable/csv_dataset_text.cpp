// Reading a text field's value as text, without the round trip through its
// data form: what every walk over a table does for every cell.
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "csvtable/csv_line.h"
#include "csvtable/csv_value_codec.h"

namespace csvtable {

bool TCustomCsvDataSet::ReadFieldText(const db::TField& field, std::string& text) {
    // Only a text cell that is its own value, read while no handler may
    // change it, is taken here; everything else goes the framework's way,
    // through ReadFieldValue, which raises and calls events as reading does.
    const TCsvColumnRecord* column = nullptr;
    if (cursorOpen_ && !OnGetFieldData && field.FieldKind() == db::TFieldKind::fkData &&
        field.DataType() == db::TFieldType::ftString && !layout_.HeaderRow().empty() &&
        field.DataSize() <= settings_.limits.WidestReadableField()) {
        column = layout_.Columns().FindColumnByFieldNo(field.FieldNo());
    }
    const db::TRecordBuffer buffer = column && column->PhysicalIndex >= 0 ? StateBuffer() : nullptr;
    const CsvValueCodec* codec = buffer ? CodecFor(db::TFieldType::ftString, column->Kind) : nullptr;
    if (!codec) return TDataSet::ReadFieldText(field, text);
    const std::string_view cell = CsvColumnTextView(ViewOf(RowRecordOf(buffer)), column->PhysicalIndex);
    if (!codec->ValueIsCellText(cell)) return TDataSet::ReadFieldText(field, text);
    // What the data form holds: the first Size bytes, up to a zero byte.
    const std::string_view value = cell.substr(0, static_cast<size_t>(field.Size()));
    text.assign(value.substr(0, value.find('\0')));
    return true;
}

}  // namespace csvtable
