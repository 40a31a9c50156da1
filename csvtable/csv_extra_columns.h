#pragma once
// What a table does with the columns of a file's header that its
// definition (CsvFieldDef) does not name.
#include <cstdint>

namespace csvtable {

enum class CsvExtraColumns : uint8_t {
    // The open fails ("ProcessCsvHeaderRow: Field X found in file, but not
    // in field definitions"): every column of the file must be defined.
    Refused,
    // Each is a text column of its own, after the defined ones, named as
    // the header names it and holding any cell whole: a program
    // types two columns of a ten-column file and reads the rest as text.
    Text,
    // They are left out: no field reads them; their cells stay in the rows
    // and a save writes them back as they were.
    Ignored,
};

}  // namespace csvtable
