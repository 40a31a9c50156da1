// Fuzz target fuzz_round_trip: the round-trip property of the table
// (tests/property/table_round_trip.h) with every choice taken from the
// input's bytes: settings and columns, a hand-written file, edits, appends,
// inserts, deletes and list additions, a save, and the file read again by a
// fresh table. A value that reads back otherwise, a write refused without
// cause, or a refused save that changed the file aborts with the steps that
// led there. The files live in memory: a round trip costs no disk work.
//
// An input that begins with "FL" turns on the first-line variants (a byte
// order mark, typed columns defined by an unmatched first line), one that
// begins with "QL" the loader's settings (QuotedLineBreaks with quoted line
// breaks in hand-written cells, ValidateCellValues), one that begins with
// "HC" draws every combination of HasHeaderRow, ValidateHeaderRow,
// ExtendedHeaderInfo and an empty or set CsvFieldDef, one that begins with
// "EX" the forms of files from other programs (the 64-bit integer type,
// names made of quotes, MissingValueTexts, raised limits, partial
// definitions, quoted typed cells); each makes its
// choices from the bytes after the two. Any other input makes the choices
// the target always made, so that older regression inputs lead where they
// led.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rtl/file_system.h"
#include "tests/property/table_round_trip.h"
#include "tests/support/in_memory_file_system.h"

namespace {

// Named as the table resolves its file's path (on Windows with the current
// drive in front), so that the table and the harness look at the same file.
// Worked out once: it needs the working folder.
const std::string& TableFolder() {
    static const std::string folder = rtl::ExpandFileName(std::string(1, rtl::kPathDelim) + "tables");
    return folder;
}

test::RoundTripResult RunRoundTrip(const uint8_t* data, size_t size, test::RoundTripCases cases, bool logSteps) {
    test::InMemoryFileSystem fileSystem;
    fileSystem.AddFolder(TableFolder());
    test::ByteChoices choices(data, size);
    return test::RunTableRoundTrip(choices, fileSystem, TableFolder(), cases, logSteps);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    test::RoundTripCases cases;
    if (size >= 2 && data[0] == 'F' && data[1] == 'L') {
        cases.firstLineVariants = true;
        data += 2;
        size -= 2;
    } else if (size >= 2 && data[0] == 'Q' && data[1] == 'L') {
        cases.loaderSettings = true;
        data += 2;
        size -= 2;
    } else if (size >= 2 && data[0] == 'H' && data[1] == 'C') {
        cases.headerCombinations = true;
        data += 2;
        size -= 2;
    } else if (size >= 2 && data[0] == 'E' && data[1] == 'X') {
        cases.exportForms = true;
        data += 2;
        size -= 2;
    }
    if (!RunRoundTrip(data, size, cases, false).failure.empty()) {
        // The same input leads the same way again, now with its steps logged.
        const test::RoundTripResult logged = RunRoundTrip(data, size, cases, true);
        std::fprintf(stderr, "fuzz_round_trip: the round trip failed\n%s\n", logged.failure.c_str());
        std::abort();
    }
    return 0;
}
