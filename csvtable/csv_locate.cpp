// Finding the first row whose columns hold given values.
#include <cstring>

#include "csvtable/csv_dataset.h"
#include "csvtable/csv_line.h"
#include "csvtable/csv_quoting.h"
#include "csvtable/value_text.h"
#include "rtl/exception.h"
#include "rtl/format.h"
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

db::Variant TCustomCsvDataSet::ColumnValueAsVariant(TCsvColumnRecord* column, const db::TField& field, int row) {
    if (!column) RaiseTableError(rtl::Format("Unable to locate CSV file information for field %s", field.Name().c_str()));
    const int physical = PhysicalIndexOf(*column);
    if (physical < 0) RaiseTableError(rtl::Format("Physical location of CSV field %s unknown", field.FieldName().c_str()));
    TCsvRowRecord record;
    rows_.CopyTo(row, record);
    std::string text = GetCsvColumnText(record, physical);
    // A text that does not convert gives an empty value; other errors are the caller's.
    try {
        switch (field.DataType()) {
            case db::TFieldType::ftString:
                return db::Variant(IsQuotedCell(text) ? DequoteValue(text) : text);
            case db::TFieldType::ftInteger:
                if (const auto value = rtl::TryTextToInt(text)) return db::Variant(*value);
                return {};
            case db::TFieldType::ftFloat: return db::Variant(ParseFloatText(text));
            case db::TFieldType::ftBoolean: return db::Variant(rtl::TryTextToInt(text).value_or(0) != 0);
            case db::TFieldType::ftDateTime:
                if (text.empty()) return {};
                switch (column->Kind) {
                    case TCsvColumnKind::DateTimeText: return db::Variant(db::DateTimeValue{ParseAsciiDateTime(text)});
                    case TCsvColumnKind::DateTimeHex: return db::Variant(db::DateTimeValue{HexTimeToDateTime(text, 0)});
                    case TCsvColumnKind::DateTimeHexCorrected:
                        return db::Variant(db::DateTimeValue{HexTimeToDateTime(text, TimeZoneCorrection())});
                    default: return {};
                }
            default: return {};
        }
    } catch (const rtl::EConvertError&) {
        return {};
    }
}

bool TCustomCsvDataSet::FindRowByValues(const std::string& fieldNames, const db::Variant& values,
                                        db::TLocateOptions options) {
    if (!Active()) return false;
    const std::vector<std::string> names = SplitFieldNames(fieldNames);
    if (names.size() > kMaxLocateFields) return false;
    const std::vector<db::Variant> searched = values.IsArray() ? values.Items() : std::vector<db::Variant>{values};
    if (searched.size() != names.size() || names[0].empty()) return false;

    std::vector<const db::TField*> fields;
    std::vector<TCsvColumnRecord*> columns;
    for (const std::string& name : names) {
        const db::TField& field = FieldByName(name);
        fields.push_back(&field);
        columns.push_back(columns_.FindColumnByFieldNo(field.FieldNo()));
    }
    for (int row = 0; row < rows_.Count(); ++row) {
        bool matches = true;
        for (size_t j = 0; j < names.size() && matches; ++j) {
            const db::Variant value = ColumnValueAsVariant(columns[j], *fields[j], row);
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
