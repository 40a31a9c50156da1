// Finding the first row whose columns hold given values.

#include <algorithm>

#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "csvtable/csv_line.h"
#include "csvtable/csv_value_codec.h"
#include "rtl/text.h"

namespace csvtable {

namespace {

constexpr size_t kMaxLocateFields = 21;

std::vector<std::string> SplitFieldNames(const std::string& names) {
    const char separator = names.find(',') != std::string::npos ? ',' : ';';
    std::vector<std::string> parts;
    size_t begin = 0;
    for (;;) {
        const size_t end = names.find(separator, begin);
        parts.push_back(names.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) return parts;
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
// its cells, and, for a text searched in a text column, that text.
struct Searched {
    int physical;
    const CsvValueCodec* codec;
    bool byText;
    std::string text;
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
    const db::Variant value = field.codec ? field.codec->ToVariant(cell, settings) : db::Variant();
    if (value == searched) return true;
    if (!options.Any() || !value.IsString()) return false;
    return TextMatches(value.ToText(), searched.ToText(), options);
}

}  // namespace

bool TCustomCsvDataSet::FindRowByValues(const std::string& fieldNames, const db::Variant& values,
                                        db::TLocateOptions options) {
    if (!Active()) return false;
    const std::vector<std::string> names = SplitFieldNames(fieldNames);
    if (names.size() > kMaxLocateFields) return false;
    const std::vector<db::Variant> searched = values.IsArray() ? values.Items() : std::vector<db::Variant>{values};
    if (searched.size() != names.size() || names[0].empty()) return false;

    std::vector<const db::TField*> fields;
    for (const std::string& name : names) fields.push_back(&FieldByName(name));
    if (rows_.Count() == 0) return false;
    std::vector<Searched> searchedFields;
    for (const db::TField* field : fields) {
        TCsvColumnRecord& column = ColumnOfField(*field);
        const CsvValueCodec* codec = CodecFor(field->DataType(), column.Kind);
        const db::Variant& value = searched[searchedFields.size()];
        // A text column's value is its text, and a text equals a searched
        // text exactly when the bytes do: such fields compare as texts.
        const bool byText = codec == CodecFor(db::TFieldType::ftString, column.Kind) && value.IsString();
        searchedFields.push_back(
            {PlaceOfColumn(column, *field), codec, byText, byText ? value.ToText() : std::string()});
    }
    // Rows are read where the row list keeps them, each only as far as the
    // last searched cell.
    int lastCell = 0;
    for (const Searched& field : searchedFields) lastCell = std::max(lastCell, field.physical);
    uint16_t starts[MAXCOLUMNS + 1];
    for (int row = 0; row < rows_.Count(); ++row) {
        bool matches = true;
        const CsvRowView view = rows_.CellsOf(row, lastCell, starts);
        for (size_t j = 0; j < names.size() && matches; ++j) {
            const Searched& field = searchedFields[j];
            const std::string_view cell = CsvColumnTextView(view, field.physical);
            matches = CellMatches(cell, field, searched[j], options, settings_);
        }
        if (matches) {
            SetRecNo(row);
            return true;
        }
    }
    return false;
}

}  // namespace csvtable
