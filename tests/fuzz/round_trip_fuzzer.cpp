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
// breaks in hand-written cells, ValidateCellValues); either makes its
// choices from the bytes after the two. Any other input makes the choices
// the target always made, so that older regression inputs lead where they
// led.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "rtl/file_system.h"
#include "tests/property/table_round_trip.h"
#include "tests/support/in_memory_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    test::InMemoryFileSystem fileSystem;
    // Named as the table resolves its file's path (on Windows with the
    // current drive in front), so that the table and the harness look at
    // the same file.
    const std::string folder = rtl::ExpandFileName(std::string(1, rtl::kPathDelim) + "tables");
    fileSystem.AddFolder(folder);
    test::RoundTripCases cases;
    if (size >= 2 && data[0] == 'F' && data[1] == 'L') {
        cases.firstLineVariants = true;
        data += 2;
        size -= 2;
    } else if (size >= 2 && data[0] == 'Q' && data[1] == 'L') {
        cases.loaderSettings = true;
        data += 2;
        size -= 2;
    }
    test::ByteChoices choices(data, size);
    const test::RoundTripResult result = test::RunTableRoundTrip(choices, fileSystem, folder, cases);
    if (!result.failure.empty()) {
        std::fprintf(stderr, "fuzz_round_trip: the round trip failed\n%s\n", result.failure.c_str());
        std::abort();
    }
    return 0;
}
