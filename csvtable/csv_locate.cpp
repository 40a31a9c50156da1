// Finding the first row whose columns hold given values.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "csvtable/columns/value_codec.h"
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "csvtable/format/record_cells.h"
#include "rtl/text.h"

namespace csvtable {

namespace {

constexpr size_t kMaxLocateFields = 21;

// The names of a list, separated by commas or, without a comma, by
// semicolons, as views of the list: at most kMaxLocateFields + 1 of them (a
// longer list is refused anyway). Returns how many there are.
size_t SplitFieldNames(std::string_view names, std::array<std::string_view, kMaxLocateFields + 1>& parts) {
    const char separator = names.find(',') != std::string_view::npos ? ',' : ';';
    size_t count = 0;
    size_t begin = 0;
    for (;;) {
        const size_t end = names.find(separator, begin);
        parts[count++] = names.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        if (end == std::string_view::npos || count == parts.size()) return count;
        begin = end + 1;
    }
}

// Whether the row's text equals the searched text, or begins with it when
// prefixes match; case-insensitive matching ignores the case of ASCII
// letters.
bool TextMatches(std::string_view rowText, std::string_view searched, db::TLocateOptions options) {
    if (rowText.size() < searched.size()) return false;
    if (rowText.size() > searched.size() && (!options.PrefixMatch || searched.empty())) return false;
    const std::string_view compared = rowText.substr(0, searched.size());
    return options.CaseInsensitiveMatch ? rtl::SameTextAscii(compared, searched) : compared == searched;
}

// A searched field: its place in the rows, the codec that gives the value of
// its cells, and, for a text searched in a text column, that text (a view of
// the searched value). Other values are compared as variants, and, with
// options, as texts: the searched value's text is then made once.
struct Searched {
    int physical = 0;
    const CsvValueCodec* codec = nullptr;
    bool byText = false;
    std::string_view text;
    std::string valueText;
};

// Whether the cell holds the searched value, as the variants of both compare
// (and, with options, as texts). Texts searched in text columns are compared
// where they lie, without a copy of the cell per row.
bool CellMatches(std::string_view cell, const Searched& field, const db::Variant& searched, db::TLocateOptions options,
                 const CsvTableSettings& settings) {
    if (field.byText) {
        std::string made;
        return TextMatches(field.codec->ValueTextView(cell, settings, made), field.text, options);
    }
    // A text that does not convert gives an empty value.
    const db::Variant value = field.codec ? field.codec->VariantOf(cell, settings) : db::Variant();
    if (value == searched) return true;
    if (!options.Any() || !value.IsString()) return false;
    return TextMatches(value.StringView(), field.valueText, options);
}

}  // namespace

bool TCustomCsvDataSet::FindRowByValues(const std::string& fieldNames, const db::Variant& values,
                                        db::TLocateOptions options) {
    // A locate is often one of many: setting it up allocates nothing but
    // the text of a searched value that is no text, compared as a text with
    // options.
    if (!Active()) return false;
    std::array<std::string_view, kMaxLocateFields + 1> names;
    const size_t count = SplitFieldNames(fieldNames, names);
    if (count > kMaxLocateFields) return false;
    const db::Variant* const searched = values.IsArray() ? values.Items().data() : &values;
    const size_t searchedCount = values.IsArray() ? values.Items().size() : 1;
    if (searchedCount != count || names[0].empty()) return false;

    std::array<const db::TField*, kMaxLocateFields> fields;
    for (size_t j = 0; j < count; ++j) {
        fields[j] = FindField(names[j]);
        if (!fields[j]) FieldByName(std::string(names[j]));  // raises: no such field
    }
    if (parts_->rows.Count() == 0) return false;
    std::array<Searched, kMaxLocateFields> searchedFields;
    for (size_t j = 0; j < count; ++j) {
        const db::TField& field = *fields[j];
        TCsvColumnRecord& column = ColumnOfField(field);
        Searched& searchedField = searchedFields[j];
        searchedField.codec = CodecFor(field.DataType(), column.Kind);
        // A text column's value is its text, and a text equals a searched
        // text exactly when the bytes do: such fields compare as texts.
        searchedField.byText =
            searchedField.codec == CodecFor(db::TFieldType::ftString, column.Kind) && searched[j].IsString();
        searchedField.physical = PlaceOfColumn(column, field);
        if (searchedField.byText) {
            searchedField.text = searched[j].StringView();
        } else if (options.Any()) {
            searchedField.valueText = searched[j].ToText();
        }
    }
    // Rows are read where the row list keeps them, each only as far as the
    // last searched cell.
    int lastCell = 0;
    for (size_t j = 0; j < count; ++j) lastCell = std::max(lastCell, searchedFields[j].physical);
    uint16_t starts[kLargestRecordCells + 1];
    for (int row = 0; row < parts_->rows.Count(); ++row) {
        bool matches = true;
        const CsvRowView view = parts_->rows.CellsOf(row, lastCell, starts);
        for (size_t j = 0; j < count && matches; ++j) {
            const Searched& field = searchedFields[j];
            const std::string_view cell = CsvColumnTextView(view, field.physical);
            matches = CellMatches(cell, field, searched[j], options, parts_->settings);
        }
        if (matches) {
            SetRecNo(row);
            return true;
        }
    }
    return false;
}

}  // namespace csvtable
