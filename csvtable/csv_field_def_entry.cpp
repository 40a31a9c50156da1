#include "csvtable/csv_field_def_entry.h"

#include "rtl/text.h"

namespace csvtable {

namespace {

constexpr int kDefaultLength = 80;

struct TypeInfo {
    char character;
    db::TFieldType dataType;
    CsvColumnKind kind;
};

constexpr TypeInfo kTypes[] = {
    {'$', db::TFieldType::ftString, CsvColumnKind::Text},
    {'%', db::TFieldType::ftInteger, CsvColumnKind::NumberOrTruth},
    {'&', db::TFieldType::ftFloat, CsvColumnKind::NumberOrTruth},
    {'!', db::TFieldType::ftBoolean, CsvColumnKind::NumberOrTruth},
    {'@', db::TFieldType::ftDateTime, CsvColumnKind::DateTimeText},
    {'#', db::TFieldType::ftDateTime, CsvColumnKind::DateTimeHex},
    {'-', db::TFieldType::ftDateTime, CsvColumnKind::DateTimeHexCorrected},
};

// The platform's text-to-integer reading of a length: decimal with an
// optional sign, or hexadecimal after "$"; anything else gives the default.
int LengthFromText(std::string_view text) {
    text = text.substr(0, 80);
    const auto value = rtl::TryTextToInt(text);
    return value ? *value : kDefaultLength;
}

}  // namespace

std::optional<CsvFieldDefEntry> ParseFieldDefEntry(std::string_view entry, char& badTypeCharacter) {
    CsvFieldDefEntry result;
    size_t mark = entry.find(':');
    if (mark == std::string_view::npos) mark = entry.find(';');
    if (mark == std::string_view::npos) {
        result.name = std::string(entry);
        return result;
    }
    result.name = std::string(entry.substr(0, mark));
    const std::string_view rest = entry.substr(mark + 1);
    // A letter (or any byte from "A" up) right after the mark is no type
    // character: the entry is text and all of the rest is its length.
    char type = '\0';
    std::string_view lengthText;
    if (!rest.empty() && static_cast<unsigned char>(rest[0]) >= 'A') {
        type = '$';
        lengthText = rest;
    } else if (!rest.empty()) {
        type = rest[0];
        lengthText = rest.substr(1);
    }
    for (const TypeInfo& info : kTypes) {
        if (info.character != type) continue;
        result.dataType = info.dataType;
        result.kind = info.kind;
        result.size = type == '$' ? LengthFromText(lengthText) : 0;
        return result;
    }
    badTypeCharacter = type;
    return std::nullopt;
}

}  // namespace csvtable
