// Reading a text field's value as text, without the round trip through its
// data form: what every walk over a table does for every cell; and as a view
// of the row, without a copy. The current row's cells are found once for
// all the reads of the row: a loop's row reads its plain cells where they lie
// (CsvRow::Get), the cursor's reads take value texts made in one look.
#include "csvtable/columns/value_codec.h"
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "csvtable/format/quoting.h"
#include "csvtable/format/record_cells.h"
#include "rtl/byte_search.h"
#include "rtl/text.h"

namespace csvtable {

bool TCustomCsvDataSet::ReadFieldText(const db::TField& field, std::string& text) {
    if (const CsvRowCells::Text* made = RowTextOfField(field)) {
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
    if (const CsvRowCells::Text* made = RowTextOfField(field)) {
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
    const auto fieldCount = static_cast<size_t>(FieldCount());
    parts.rowTextPlan.assign(fieldCount, {});
    parts.rowCells.byField.assign(fieldCount, {});
    parts.madeTexts.assign(fieldCount, {});
    parts.madeAtFind.assign(fieldCount, 0);
    parts.placeByFieldNo.clear();
    for (int i = 0; i < FieldCount(); ++i) {
        const db::TField& field = Fields(i);
        if (field.FieldNo() >= 0) {
            const auto fieldNo = static_cast<size_t>(field.FieldNo());
            if (parts.placeByFieldNo.size() <= fieldNo) parts.placeByFieldNo.resize(fieldNo + 1, -1);
            if (parts.placeByFieldNo[fieldNo] < 0) parts.placeByFieldNo[fieldNo] = i;
        }
        // The fields that PlainValueText and ReadFieldValue read without a
        // handler, as far as the field decides, whose column has its place.
        const TCsvColumnRecord* column = parts.layout.Columns().FindColumnByFieldNo(field.FieldNo());
        if (field.FieldKind() != db::TFieldKind::fkData ||
            field.DataSize() > parts.settings.limits.WidestReadableField() || !column || column->PhysicalIndex < 0) {
            continue;
        }
        const CsvValueCodec* codec = nullptr;
        if (field.DataType() == db::TFieldType::ftString) {
            if (!HasCodecFor(db::TFieldType::ftString, column->Kind)) continue;
        } else {
            codec = CodecFor(field.DataType(), column->Kind);
            if (!codec) continue;
        }
        const auto place = static_cast<size_t>(i);
        parts.rowTextPlan[place] = {&field, column, codec};
        // A view that the loop's row takes where it lies is a copy in a
        // build with AddressSanitizer (CsvRowScratch::Lend): there every text
        // is made by the table.
        parts.rowCells.byField[place] = {field.DataType(), !CsvRowScratch::kCopiesEveryView, column->PhysicalIndex,
                                         codec ? INT32_MAX : field.Size(), codec ? codec->PlainConversion() : nullptr};
    }
    parts.rowCells.missingValueTexts = &parts.settings.missingValueTexts;
    parts.rowTextPlanGeneration = parts.rows.Generation();
    parts.rowTextPlanMatches = parts.layout.Matches();
}

bool TCustomCsvDataSet::CellsFoundNow() const {
    return parts_->cellsFoundAtRecordChanges == parts_->rowCells.recordChanges &&
           parts_->cellsFoundAtCursorChanges == CursorChanges();
}

void TCustomCsvDataSet::FindRowCells() {
    Parts& parts = *parts_;
    CsvRowCells& cells = parts.rowCells;
    if (CellsFoundNow()) return;
    parts.cellsFoundAtRecordChanges = cells.recordChanges;
    parts.cellsFoundAtCursorChanges = CursorChanges();
    ++parts.cellFinds;
    if (parts.rowTextPlanGeneration != parts.rows.Generation() || parts.rowTextPlanMatches != parts.layout.Matches() ||
        parts.rowTextPlan.size() != static_cast<size_t>(FieldCount())) {
        PlanRowTexts();
    }
    // Where PlainValueText would not read, no cell is found: those reads
    // take the full way.
    const db::TRecordBuffer active = ActiveBuffer();
    parts.cellsReadable = !OnGetFieldData && cursorOpen_ && State() == db::TDataSetState::dsBrowse && active &&
                          !parts.layout.HeaderRow().empty();
    cells.view = parts.cellsReadable ? parts.readCells.Of(RowRecordOf(active), cells.recordChanges)
                                     : CsvRowView{nullptr, 0, nullptr, 0, 0};
}

void TCustomCsvDataSet::MakeCellText(const db::TField& field, const CsvValueCodec* codec, std::string_view raw,
                                     CsvRowCells::Text& text) {
    Parts& parts = *parts_;
    const bool enquoteBackslash = parts.settings.enquoteBackslash;
    // Between its quotes, made only with doubled quotes or escapes. A text
    // field's value is the first Size bytes, up to a zero byte, which only a
    // made text can hold (a row's text ends at its first); a typed one has
    // none when its text is empty or one that the settings name as missing.
    const std::string_view cell = rtl::TrimBlanks(raw);
    std::string_view value;
    bool made = false;
    if (!ValueInPlace(cell, enquoteBackslash, value)) {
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
    text.field = &field;
    text.text = made ? parts.rowScratch.Made(value.data(), value.size()) : parts.rowScratch.Lend(value);
    text.hasValue = hasValue;
}

void TCustomCsvDataSet::MakeFieldText(const RowTextPlan& plan, std::string_view raw, CsvRowCells::Text& text) {
    // As PlainValueText and TextFieldData, or ReadFieldValue, read it
    // (CsvColumnTextView, ValueTextView): trimmed, between the quotes. Most
    // cells have nothing to trim and no quotes: the value is the cell where
    // it lies. A text field's value is its first Size bytes; a typed one has
    // none when its text is one that the settings name as missing.
    if (!IsPlainCell(raw)) {
        MakeCellText(*plan.field, plan.codec, raw, text);
        return;
    }
    const CsvTableSettings& settings = parts_->settings;
    text.field = plan.field;
    text.text = parts_->rowScratch.Lend(plan.codec ? raw : raw.substr(0, static_cast<size_t>(plan.field->Size())));
    text.hasValue = !(plan.codec && !settings.missingValueTexts.empty() && plan.codec->IsNoValue(raw, settings));
}

const CsvRowCells::Text* TCustomCsvDataSet::RowTextAt(int fieldIndex) {
    Parts& parts = *parts_;
    const auto place = static_cast<size_t>(fieldIndex);
    // A handler of reads may be given at any time, without a change of state.
    if (!parts.cellsReadable || OnGetFieldData || fieldIndex < 0 || place >= parts.rowTextPlan.size() ||
        !parts.rowTextPlan[place].field) {
        return nullptr;
    }
    return &MadeTextAt(place);
}

CsvRowCells::Text& TCustomCsvDataSet::MadeTextAt(size_t place) {
    Parts& parts = *parts_;
    // Made once for all the reads of the row, and kept where they find it.
    CsvRowCells::Text& text = parts.madeTexts[place];
    if (parts.madeAtFind[place] != parts.cellFinds) {
        parts.madeAtFind[place] = parts.cellFinds;
        MakeFieldText(parts.rowTextPlan[place],
                      CountedCellView(parts.rowCells.view, parts.rowCells.byField[place].cell), text);
    }
    return text;
}

bool TCustomCsvDataSet::ConvertMadeText(int fieldIndex, std::string_view text, void* destination) const {
    const RowTextPlan& plan = parts_->rowTextPlan[static_cast<size_t>(fieldIndex)];
    return plan.codec->ToData(text, *plan.field, destination, parts_->settings);
}

bool TCustomCsvDataSet::ConvertPlainText(int fieldIndex, std::string_view text, void* destination) const {
    const CsvTableSettings& settings = parts_->settings;
    if (!settings.missingValueTexts.empty() &&
        parts_->rowTextPlan[static_cast<size_t>(fieldIndex)].codec->IsNoValue(text, settings)) {
        return false;
    }
    return ConvertMadeText(fieldIndex, text, destination);
}

void TCustomCsvDataSet::MakeRowTexts() {
    Parts& parts = *parts_;
    parts.allMadeAtFind = parts.cellFinds;
    if (!parts.cellsReadable || OnGetFieldData) return;
    // One look at each cell, as RowTextAt makes one, without its checks: the
    // fields that read the full way get none.
    for (size_t i = 0; i < parts.rowTextPlan.size(); ++i) {
        if (parts.rowTextPlan[i].field) MadeTextAt(i);
    }
}

const CsvRowCells::Text* TCustomCsvDataSet::RowTextOfField(const db::TField& field) {
    // Only the current row of a walk is read from its cells: other states
    // read their own buffers. Only a text field's value is its value text.
    if (State() != db::TDataSetState::dsBrowse || OnGetFieldData || field.FieldNo() < 0 ||
        field.DataType() != db::TFieldType::ftString) {
        return nullptr;
    }
    Parts& parts = *parts_;
    if (!CellsFoundNow()) FindRowCells();
    if (parts.allMadeAtFind != parts.cellFinds) MakeRowTexts();
    // Where the row's cells are readable, every field with a plan has its
    // text made at this find, and only those name their field.
    const auto fieldNo = static_cast<size_t>(field.FieldNo());
    if (!parts.cellsReadable || fieldNo >= parts.placeByFieldNo.size()) return nullptr;
    const int place = parts.placeByFieldNo[fieldNo];
    if (place < 0) return nullptr;
    const CsvRowCells::Text& made = parts.madeTexts[static_cast<size_t>(place)];
    return made.field == &field ? &made : nullptr;
}

void TCustomCsvDataSet::ForgetRowViews() {
    parts_->rowScratch.Forget();
    ++parts_->rowCells.recordChanges;
}

void TCustomCsvDataSet::RowReadsChanged() { ++parts_->rowCells.recordChanges; }

const CsvRowCells& TCustomCsvDataSet::RowCells() const { return parts_->rowCells; }

CsvRowView TCustomCsvDataSet::CellsForReading(const TCsvRowRecord& record) const {
    // Only the current row of a walk keeps its count: the framework copies
    // into its edit buffer on its own, without telling the engine.
    const db::TRecordBuffer active = ActiveBuffer();
    if (State() != db::TDataSetState::dsBrowse || !active || &RowRecordOf(active) != &record) return ViewOf(record);
    return parts_->readCells.Of(record, parts_->rowCells.recordChanges);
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
