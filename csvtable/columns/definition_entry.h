#pragma once
// One entry of a column definition text: a name, optionally followed by a
// mark (":" or ";"), a type character and a length.
#include <optional>
#include <string>
#include <string_view>

#include "csvtable/csv_columns.h"
#include "db/field_types.h"

namespace csvtable {

// The column an entry defines; a bare name is a text column of length 80.
struct CsvFieldDefEntry {
    std::string name;
    db::TFieldType dataType;
    int size;
    CsvColumnKind kind;
};

// Parses a trimmed entry. An unknown type character gives no entry and is
// reported through badTypeCharacter, so that the caller can raise the table's
// error; the name may come out empty, which the caller refuses too.
std::optional<CsvFieldDefEntry> ParseFieldDefEntry(std::string_view entry, char& badTypeCharacter);

// The text column a bare name defines, whatever bytes the name holds.
CsvFieldDefEntry PlainNameEntry(std::string_view name);

}  // namespace csvtable
