// Finding the first row whose columns hold given values.
#include <cstring>

#include "csvtable/csv_dataset.h"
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

bool TextMatches(std::string rowText, std::string searched, db::TLocateOptions options) {
    if (options.CaseInsensitiveMatch) {
        rowText = rtl::AsciiUpperCase(rowText);
        searched = rtl::AsciiUpperCase(searched);
    }
    if (rowText == searched) return true;
    return options.PrefixMatch && !searched.empty() && rowText.compare(0, searched.size(), searched) == 0;
}

}  // namespace

bool TCustomCsvDataSet::FindRowByValues(const std::string& fieldNames, const db::Variant& values,
                                        db::TLocateOptions options) {
    if (!Active()) return false;
    const std::vector<std::string> names = SplitFieldNames(fieldNames);
    if (names.size() > kMaxLocateFields) return false;
    const std::vector<db::Variant> searched = values.IsArray() ? values.Items() : std::vector<db::Variant>{values};
    if (searched.size() != names.size() || names[0].empty()) return false;

    // Each searched field: its place in the rows and the codec that gives
    // the value of its cells.
    struct Searched {
        int physical;
        const CsvValueCodec* codec;
    };
    std::vector<const db::TField*> fields;
    for (const std::string& name : names) fields.push_back(&FieldByName(name));
    if (rows_.Count() == 0) return false;
    std::vector<Searched> searchedFields;
    for (const db::TField* field : fields) {
        TCsvColumnRecord& column = ColumnOfField(*field);
        searchedFields.push_back({PlaceOfColumn(column, *field), CodecFor(field->DataType(), column.Kind)});
    }
    TCsvRowRecord record;
    for (int row = 0; row < rows_.Count(); ++row) {
        rows_.CopyTo(row, record);
        bool matches = true;
        for (size_t j = 0; j < names.size() && matches; ++j) {
            // A text that does not convert gives an empty value.
            const Searched& field = searchedFields[j];
            const std::string_view cell = CsvColumnTextView(ViewOf(record), field.physical);
            const db::Variant value = field.codec ? field.codec->ToVariant(cell, settings_) : db::Variant();
            matches = value == searched[j] ||
                      (options.Any() && value.IsString() && TextMatches(value.ToText(), searched[j].ToText(), options));
        }
        if (matches) {
            SetRecNo(row);
            return true;
        }
    }
    return false;
}

}  // namespace csvtable
