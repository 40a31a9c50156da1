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

namespace {

// A typed read the framework's way: the field's data form, then the value.
template <class T>
std::optional<T> ReadData(const db::TField& field) {
    typename CsvRowValue<T>::Data data{};
    return field.GetData(&data) ? std::optional(CsvRowValue<T>::FromData(data)) : std::nullopt;
}

}  // namespace

std::optional<std::int32_t> CsvRowValue<std::int32_t>::Read(const db::TField& field) {
    return ReadData<std::int32_t>(field);
}

std::optional<std::int64_t> CsvRowValue<std::int64_t>::Read(const db::TField& field) {
    return ReadData<std::int64_t>(field);
}

std::optional<double> CsvRowValue<double>::Read(const db::TField& field) { return ReadData<double>(field); }

std::optional<bool> CsvRowValue<bool>::Read(const db::TField& field) { return ReadData<bool>(field); }

std::optional<db::DateTimeValue> CsvRowValue<db::DateTimeValue>::Read(const db::TField& field) {
    return ReadData<db::DateTimeValue>(field);
}

std::optional<rtl::DateTimeParts> CsvRowValue<rtl::DateTimeParts>::Read(const db::TField& field) {
    return ReadData<rtl::DateTimeParts>(field);
}

CsvRow::CsvRow(TCustomCsvDataSet& table)
    : table_(&table),
      dataSet_(&table),
      cells_(&table.RowCells()),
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

void CsvRow::FindCells() const {
    CheckCurrent();
    table_->FindRowCells();
    checkedAtRecordChanges_ = cells_->recordChanges;
    checkedAtCursorChanges_ = dataSet_->CursorChanges();
}

const CsvRowCells::Text* CsvRow::MadeAt(int fieldIndex) const {
    if (!ReadWhileCurrent(fieldIndex)) FindCells();
    return table_->RowTextAt(fieldIndex);
}

bool CsvRow::FieldData(const db::TField& field, void* data) { return field.GetData(data); }

bool CsvRow::ConvertPlain(int fieldIndex, std::string_view text, void* data) const {
    return table_->ConvertPlainText(fieldIndex, text, data);
}

bool CsvRow::ConvertMade(int fieldIndex, std::string_view text, void* data) const {
    return table_->ConvertMadeText(fieldIndex, text, data);
}

std::optional<std::string_view> CsvRow::TextView(const db::TField& field) const { return table_->FieldTextView(field); }

void CsvRow::RaiseTypeMismatch(const db::TField& field, const char* typeName) const {
    table_->RaiseTableError(rtl::Format("Column %s holds %s values, which cannot be read as %s",
                                        field.FieldName().c_str(), db::FieldTypeName(field.DataType()), typeName));
}

}  // namespace csvtable
