// A row of a loop over a table's rows: its cells as typed values, read only
// while the table still stands on it.
#include "csvtable/csv_row.h"

#include "csvtable/csv_custom_dataset.h"
#include "rtl/format.h"

namespace csvtable {

std::optional<std::string> CsvRowValue<std::string>::Read(const db::TField& field) {
    std::string text;
    if (field.DataType() == db::TFieldType::ftString) {
        // One read; an empty text is asked about again, as a text field of
        // size 0 reads empty from a cell that holds a value.
        if (!field.GetText(text) || (text.empty() && field.IsNull())) return std::nullopt;
        return text;
    }
    // A typed field's text is empty exactly when it has no value: its cell is
    // empty or does not convert.
    text = field.FieldAsString();
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::int32_t> CsvRowValue<std::int32_t>::Read(const db::TField& field) {
    std::int32_t value = 0;
    return field.GetData(&value) ? std::optional(value) : std::nullopt;
}

std::optional<std::int64_t> CsvRowValue<std::int64_t>::Read(const db::TField& field) {
    std::int64_t value = 0;
    return field.GetData(&value) ? std::optional(value) : std::nullopt;
}

std::optional<double> CsvRowValue<double>::Read(const db::TField& field) {
    double value = 0;
    return field.GetData(&value) ? std::optional(value) : std::nullopt;
}

std::optional<bool> CsvRowValue<bool>::Read(const db::TField& field) {
    // The data form of a truth value: a 16-bit integer, true when not 0.
    std::int16_t value = 0;
    return field.GetData(&value) ? std::optional(value != 0) : std::nullopt;
}

std::optional<db::DateTimeValue> CsvRowValue<db::DateTimeValue>::Read(const db::TField& field) {
    // The data form of a date-time: the millisecond time stamp.
    double timeStamp = 0;
    if (!field.GetData(&timeStamp)) return std::nullopt;
    return db::DateTimeValue{rtl::TimeStampMillisecondsToDateTime(timeStamp)};
}

std::optional<rtl::DateTimeParts> CsvRowValue<rtl::DateTimeParts>::Read(const db::TField& field) {
    const auto dateTime = CsvRowValue<db::DateTimeValue>::Read(field);
    return dateTime ? std::optional(rtl::DecodeDateTime(dateTime->value)) : std::nullopt;
}

CsvRow::CsvRow(TCustomCsvDataSet& table)
    : table_(&table),
      dataSet_(&table),
      texts_(&table.RowTexts()),
      getFieldData_(&table.OnGetFieldData),
      row_(table.RowNumber()),
      generation_(table.RowsGeneration()) {}

void CsvRow::CheckCurrent() const {
    if (table_->StandsOnRow(row_, generation_)) return;
    const auto refuse = [this](const char* why) {
        table_->RaiseTableError(rtl::Format("Row %d of the loop over the rows cannot be read: %s", row_, why));
    };
    if (!table_->Active()) refuse("the table was closed");
    if (table_->RowsGeneration() != generation_) refuse("rows were added or removed, or the table opened again");
    if (table_->State() != db::TDataSetState::dsBrowse) {
        refuse("an edit or insert is pending (post or cancel it first)");
    }
    if (table_->RowNumber() != row_) refuse("the cursor was moved to another row");
}

const db::TField& CsvRow::FieldNamed(const std::string& columnName) const {
    CheckCurrent();
    return table_->FieldByName(columnName);
}

const db::TField& CsvRow::FieldAt(int fieldIndex) const {
    CheckCurrent();
    return table_->Fields(fieldIndex);
}

std::optional<std::string_view> CsvRow::TextAt(int fieldIndex) const {
    CheckCurrent();
    checkedAtRecordChanges_ = texts_->recordChanges;
    checkedAtCursorChanges_ = dataSet_->CursorChanges();
    if (const CsvRowTexts::Text* made = table_->RowTextAt(fieldIndex)) {
        return made->hasValue ? std::optional(made->text) : std::nullopt;
    }
    return ReadAs<std::string_view>(FieldAt(fieldIndex));
}

std::optional<std::string_view> CsvRow::TextView(const db::TField& field) const { return table_->FieldTextView(field); }

void CsvRow::RaiseTypeMismatch(const db::TField& field, const char* typeName) const {
    table_->RaiseTableError(rtl::Format("Column %s holds %s values, which cannot be read as %s",
                                        field.FieldName().c_str(), db::FieldTypeName(field.DataType()), typeName));
}

}  // namespace csvtable
