// Reading a text field's value as text, without the round trip through its
// data form: what every walk over a table does for every cell; and as a view
// of the row, without a copy. The current row's value texts are made once,
// in one look at the row, for all the reads of the row.
#include "csvtable/columns/value_codec.h"
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "csvtable/format/quoting.h"
#include "csvtable/format/record_cells.h"
#include "rtl/byte_search.h"
#include "rtl/text.h"

namespace csvtable {

bool TCustomCsvDataSet::ReadFieldText(const db::TField& field, std::string& text) {
    if (const CsvRowTexts::Text* made = RowTextOfField(field)) {
        text.assign(made->text);
        return true;
    }
    std::string dequoted;
    const std::optional<std::string_view> valueText = PlainValueText(field, dequoted);
    if (!valueText) return TDataSet::ReadFieldText(field, text);
    text.assign(TextFieldData(*valueText, field));
    return true;
}

std::optional<std::string_view> TCustomCsvDataSet::FieldTextView(const db::TField& field) {
    if (const CsvRowTexts::Text* made = RowTextOfField(field)) {
        return made->hasValue ? std::optional(made->text) : std::nullopt;
    }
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

void TCustomCsvDataSet::PlanRowTexts() {
    Parts& parts = *parts_;
    parts.rowTextPlan.assign(static_cast<size_t>(FieldCount()), {});
    parts.placeByFieldNo.clear();
    for (int i = 0; i < FieldCount(); ++i) {
        const db::TField& field = Fields(i);
        if (field.FieldNo() >= 0) {
            const auto fieldNo = static_cast<size_t>(field.FieldNo());
            if (parts.placeByFieldNo.size() <= fieldNo) parts.placeByFieldNo.resize(fieldNo + 1, -1);
            if (parts.placeByFieldNo[fieldNo] < 0) parts.placeByFieldNo[fieldNo] = i;
        }
        // The fields that PlainValueText and ReadFieldValue read without a
        // handler, as far as the field decides.
        const TCsvColumnRecord* column = parts.layout.Columns().FindColumnByFieldNo(field.FieldNo());
        if (field.FieldKind() != db::TFieldKind::fkData ||
            field.DataSize() > parts.settings.limits.WidestReadableField() || !column) {
            continue;
        }
        if (field.DataType() == db::TFieldType::ftString) {
            if (!HasCodecFor(db::TFieldType::ftString, column->Kind)) continue;
            parts.rowTextPlan[static_cast<size_t>(i)] = {&field, column, nullptr};
        } else if (const CsvValueCodec* codec = CodecFor(field.DataType(), column->Kind)) {
            parts.rowTextPlan[static_cast<size_t>(i)] = {&field, column, codec};
        }
    }
    parts.rowTextPlanGeneration = parts.rows.Generation();
}

void TCustomCsvDataSet::MakeRowTexts() {
    Parts& parts = *parts_;
    CsvRowTexts& texts = parts.rowTexts;
    texts.madeAtRecordChanges = texts.recordChanges;
    texts.madeAtCursorChanges = CursorChanges();
    // Where PlainValueText would not read, no text is made: those reads
    // take the full way.
    const db::TRecordBuffer active = ActiveBuffer();
    if (OnGetFieldData || !cursorOpen_ || State() != db::TDataSetState::dsBrowse || !active ||
        parts.layout.HeaderRow().empty()) {
        texts.byField.assign(static_cast<size_t>(FieldCount()), {});
        return;
    }
    if (parts.rowTextPlanGeneration != parts.rows.Generation() ||
        parts.rowTextPlan.size() != static_cast<size_t>(FieldCount())) {
        PlanRowTexts();
    }
    // Every entry is written below: a field without a plan, or whose column
    // has no place, gets none.
    texts.byField.resize(parts.rowTextPlan.size());
    const CsvRowView& cells = parts.readCells.Of(RowRecordOf(active), texts.recordChanges);
    // Without texts that mean no value, a typed cell has none only when empty.
    const bool missingTexts = !parts.settings.missingValueTexts.empty();
    const Parts::RowTextPlan* const plans = parts.rowTextPlan.data();
    CsvRowTexts::Text* const made = texts.byField.data();
    const size_t count = texts.byField.size();
    for (size_t i = 0; i < count; ++i) {
        const Parts::RowTextPlan& plan = plans[i];
        // The column's place is read at each row: a header matched later
        // may give it one.
        if (!plan.field || plan.column->PhysicalIndex < 0) {
            made[i] = {};
            continue;
        }
        // As PlainValueText and TextFieldData, or ReadFieldValue, read it
        // (CsvColumnTextView, ValueTextView): trimmed, between the quotes.
        // Most cells have nothing to trim and no quotes: the value is the
        // cell where it lies. A text field's value is its first Size bytes; a
        // typed one has none when its text is one that the settings name as
        // missing.
        const std::string_view raw = CsvColumnRawTextView(cells, plan.column->PhysicalIndex);
        if (raw.empty() || rtl::IsBlank(raw.front()) || rtl::IsBlank(raw.back()) || raw.front() == kQuoteChar) {
            made[i] = MakeCellText(*plan.field, plan.codec, raw);
            continue;
        }
        const bool hasValue = !(plan.codec && missingTexts && plan.codec->IsNoValue(raw, parts.settings));
        const std::string_view value = plan.codec ? raw : raw.substr(0, static_cast<size_t>(plan.field->Size()));
        made[i] = {plan.field, parts.rowScratch.Lend(value), hasValue};
    }
}

CsvRowTexts::Text TCustomCsvDataSet::MakeCellText(const db::TField& field, const CsvValueCodec* codec,
                                                  std::string_view raw) {
    Parts& parts = *parts_;
    const bool enquoteBackslash = parts.settings.enquoteBackslash;
    // Between its quotes, made only with doubled quotes or escapes. A text
    // field's value is the first Size bytes, up to a zero byte, which only a
    // made text can hold (a row's text ends at its first); a typed one has
    // none when its text is empty or one that the settings name as missing.
    const std::string_view cell = rtl::TrimBlanks(raw);
    std::string_view value;
    bool made = false;
    if (const std::optional<std::string_view> inPlace = ValueInPlace(cell, enquoteBackslash)) {
        value = *inPlace;
    } else {
        // Made in the row's scratch, where it lives until the row is left.
        char* room = parts.rowScratch.Room(cell.size());
        value = std::string_view(room, DequoteInto(cell, enquoteBackslash, room));
        made = true;
    }
    const bool hasValue = !value.empty() && !(codec && !parts.settings.missingValueTexts.empty() &&
                                              codec->IsNoValue(value, parts.settings));
    if (!codec) {
        value = value.substr(0, static_cast<size_t>(field.Size()));
        if (made) value = value.substr(0, value.find('\0'));
    }
    value = made ? parts.rowScratch.Made(value.data(), value.size()) : parts.rowScratch.Lend(value);
    return {&field, value, hasValue};
}

const CsvRowTexts::Text* TCustomCsvDataSet::RowTextAt(int fieldIndex) {
    CsvRowTexts& texts = parts_->rowTexts;
    if (!texts.Current(CursorChanges())) MakeRowTexts();
    if (OnGetFieldData || fieldIndex < 0 || static_cast<size_t>(fieldIndex) >= texts.byField.size()) return nullptr;
    const CsvRowTexts::Text& made = texts.byField[static_cast<size_t>(fieldIndex)];
    return made.field ? &made : nullptr;
}

bool TCustomCsvDataSet::ConvertMadeText(int fieldIndex, void* destination) const {
    const auto place = static_cast<size_t>(fieldIndex);
    const Parts::RowTextPlan& plan = parts_->rowTextPlan[place];
    return plan.codec->ToData(parts_->rowTexts.byField[place].text, *plan.field, destination, parts_->settings);
}

const CsvRowTexts::Text* TCustomCsvDataSet::RowTextOfField(const db::TField& field) {
    // Only the current row of a walk is made: other states read their own
    // buffers. Only a text field's value is its value text.
    if (State() != db::TDataSetState::dsBrowse || OnGetFieldData || field.FieldNo() < 0 ||
        field.DataType() != db::TFieldType::ftString) {
        return nullptr;
    }
    CsvRowTexts& texts = parts_->rowTexts;
    if (!texts.Current(CursorChanges())) MakeRowTexts();
    const auto fieldNo = static_cast<size_t>(field.FieldNo());
    if (fieldNo >= parts_->placeByFieldNo.size()) return nullptr;
    const auto place = static_cast<size_t>(parts_->placeByFieldNo[fieldNo]);
    if (place >= texts.byField.size()) return nullptr;  // -1 too
    const CsvRowTexts::Text& made = texts.byField[place];
    return made.field == &field ? &made : nullptr;
}

void TCustomCsvDataSet::ForgetRowViews() {
    parts_->rowScratch.Forget();
    ++parts_->rowTexts.recordChanges;
}

const CsvRowTexts& TCustomCsvDataSet::RowTexts() const { return parts_->rowTexts; }

CsvRowView TCustomCsvDataSet::CellsForReading(const TCsvRowRecord& record) const {
    // Only the current row of a walk keeps its count: the framework copies
    // into its edit buffer on its own, without telling the engine.
    const db::TRecordBuffer active = ActiveBuffer();
    if (State() != db::TDataSetState::dsBrowse || !active || &RowRecordOf(active) != &record) return ViewOf(record);
    return parts_->readCells.Of(record, parts_->rowTexts.recordChanges);
}

std::optional<std::string_view> TCustomCsvDataSet::PlainValueText(const db::TField& field, std::string& storage) {
    const TCsvColumnRecord* column = nullptr;
    if (cursorOpen_ && !OnGetFieldData && field.FieldKind() == db::TFieldKind::fkData &&
        field.DataType() == db::TFieldType::ftString && !parts_->layout.HeaderRow().empty() &&
        field.DataSize() <= parts_->settings.limits.WidestReadableField()) {
        column = parts_->layout.Columns().FindColumnByFieldNo(field.FieldNo());
    }
    const db::TRecordBuffer buffer = column && column->PhysicalIndex >= 0 ? StateBuffer() : nullptr;
    if (!buffer || !HasCodecFor(db::TFieldType::ftString, column->Kind)) return std::nullopt;
    const std::string_view cell = CsvColumnTextView(CellsForReading(RowRecordOf(buffer)), column->PhysicalIndex);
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
