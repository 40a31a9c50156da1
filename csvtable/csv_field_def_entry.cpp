#include "csvtable/csv_field_def_entry.h"

#include "rtl/text.h"

namespace csvtable {

namespace {

constexpr int kDefaultLength = 80;

struct TypeInfo {
    char character;
    db::TFieldType dataType;
    TCsvColumnKind kind;
};

constexpr TypeInfo kTypes[] = {
    {'$', db::TFieldType::ftString, TCsvColumnKind::Text},
    {'%', db::TFieldType::ftInteger, TCsvColumnKind::NumberOrTruth},
    {'&', db::TFieldType::ftFloat, TCsvColumnKind::NumberOrTruth},
    {'!', db::TFieldType::ftBoolean, TCsvColumnKind::NumberOrTruth},
    {'@', db::TFieldType::ftDateTime, TCsvColumnKind::DateTimeText},
    {'#', db::TFieldType::ftDateTime, TCsvColumnKind::DateTimeHex},
    {'-', db::TFieldType::ftDateTime, TCsvColumnKind::DateTimeHexCorrected},
};

// The platform's text-to-integer reading of a length: decimal with an
// optional sign, or hexadecimal after "$"; anything else gives the default.
int LengthFromText(std::string_view text) {
    text = text.substr(0, 80);
    const auto value = rtl::TryTextToInt(text);
    return value ? *value : kDefaultLength;
}

}  // namespace

std::optional<TCsvFieldDefEntry> ParseFieldDefEntry(std::string_view entry, char& badTypeCharacter) {
    TCsvFieldDefEntry result;
    size_t mark = entry.find(':');
    if (mark == std::string_view::npos) mark = entry.find(';');
    if (mark == std::string_view::npos) {
        result.Name = std::string(entry);
        return result;
    }
    result.Name = std::string(entry.substr(0, mark));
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
        result.DataType = info.dataType;
        result.Kind = info.kind;
        result.Size = type == '$' ? LengthFromText(lengthText) : 0;
        return result;
    }
    badTypeCharacter = type;
    return std::nullopt;
}

}  // namespace csvtable
