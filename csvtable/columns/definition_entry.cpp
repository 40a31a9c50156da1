// Reading one entry of a column definition: its name, and its type and
// length by the table of column types.
#include "csvtable/columns/definition_entry.h"

#include "csvtable/columns/types.h"
#include "rtl/text.h"

namespace csvtable {

namespace {

// The length of a text column whose entry gives none that converts.
constexpr int kDefaultLength = 80;

// The platform's text-to-integer reading of a length: decimal with an
// optional sign, or hexadecimal after "$"; anything else gives the default.
int LengthFromText(std::string_view text) {
    text = text.substr(0, 80);
    const auto value = rtl::TryTextToInt(text);
    return value ? *value : kDefaultLength;
}

CsvFieldDefEntry EntryOf(std::string_view name, const CsvColumnType& type, std::string_view lengthText) {
    return {std::string(name), type.fieldType, type.hasLength ? LengthFromText(lengthText) : 0, type.kind};
}

}  // namespace

CsvFieldDefEntry PlainNameEntry(std::string_view name) { return EntryOf(name, TextColumnType(), std::string_view()); }

std::optional<CsvFieldDefEntry> ParseFieldDefEntry(std::string_view entry, char& badTypeCharacter) {
    size_t mark = entry.find(':');
    if (mark == std::string_view::npos) mark = entry.find(';');
    if (mark == std::string_view::npos) return PlainNameEntry(entry);
    const std::string_view name = entry.substr(0, mark);
    const std::string_view rest = entry.substr(mark + 1);
    // A letter (or any byte from "A" up) right after the mark is no type
    // character: the entry is text and all of the rest is its length.
    if (!rest.empty() && static_cast<unsigned char>(rest[0]) >= 'A') return EntryOf(name, TextColumnType(), rest);
    // A mark at the end leaves NUL, which is no type character.
    const char character = rest.empty() ? '\0' : rest[0];
    const CsvColumnType* type = ColumnTypeOfCharacter(character);
    if (!type) {
        badTypeCharacter = character;
        return std::nullopt;
    }
    return EntryOf(name, *type, rest.substr(1));
}

}  // namespace csvtable
