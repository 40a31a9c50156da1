#pragma once
// The round-trip property of the table: whatever a table shows before it is
// saved, a fresh table with the same settings reads back from the saved file;
// a write that the table could not keep so is refused with an error of the
// exception family and changes nothing.
//
// One round trip picks random settings and columns, starts from no file or
// from a file written by hand (headers in any order, with missing and doubled
// names, cells of any bytes), makes random edits, appends, inserts, deletes
// and list additions, saves, and reads the file again.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "rtl/file_system.h"

namespace test {

// Where a round trip takes its choices from: a seeded generator in the unit
// tests, the fuzzer's bytes in the fuzz target.
class Choices {
public:
    virtual ~Choices() = default;
    // A number from 0 to bound - 1 (bound > 0).
    virtual uint32_t Below(uint32_t bound) = 0;
    bool OneIn(uint32_t n) { return Below(n) == 0; }
    template <typename T, size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<uint32_t>(N))];
    }
};

class SeededChoices : public Choices {
public:
    explicit SeededChoices(uint32_t seed) : engine_(seed) {}
    uint32_t Below(uint32_t bound) override { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(engine_); }

private:
    std::mt19937 engine_;
};

// Each choice comes from the next bytes; once they are used up every choice
// is 0, so every input ends.
class ByteChoices : public Choices {
public:
    ByteChoices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint32_t Below(uint32_t bound) override;

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

struct RoundTripResult {
    // Set when the property failed: what differed (with logSteps after the
    // settings and the steps that led there).
    std::string failure;
    // The table opened, was changed and saved, and the file was read again
    // (false when the hand-written file did not open or the save was refused).
    bool completed = false;
};

// Cases that later kinds of round trip add. Each is off by default: off, the
// round trip makes its choices as it always did, so that the fuzz target's
// regression inputs keep leading where they led.
struct RoundTripCases {
    // Hand-written files are now and then a hundred lines long, so that rows
    // are found again from the row list's checkpoints.
    bool longFiles = false;
    // Hand-written files now and then begin with a UTF-8 byte order mark,
    // values with its bytes; a first line that is not matched as a header
    // now and then defines the columns, types included.
    bool firstLineVariants = false;
    // QuotedLineBreaks and ValidateCellValues are drawn as well; hand-written
    // cells now and then hold a quoted line break.
    bool loaderSettings = false;
    // HasHeaderRow, ValidateHeaderRow, ExtendedHeaderInfo and an empty or
    // set CsvFieldDef are drawn each on its own, so that every combination
    // of the four comes up, those that make no sense included.
    bool headerCombinations = false;
    // The forms of files from other programs: the 64-bit integer type among
    // the column types, column names made of quotes, MissingValueTexts, the
    // limits of records and cells raised, header columns the definition does
    // not name, and hand-written typed cells in quotes, truth words and ISO
    // date-times.
    bool exportForms = false;
};

// Runs one round trip with the table's file in folder (which it may fill), on
// that file system. Errors outside the exception family are not caught: they
// are findings too. A failure names what differed; with logSteps it follows
// the settings and the steps that led there. The same choices lead the same
// way, so a failure is run again with logSteps for its report, and passing
// round trips spend nothing on a log.
RoundTripResult RunTableRoundTrip(Choices& choices, rtl::FileSystem& fileSystem, const std::string& folder,
                                  RoundTripCases cases = {}, bool logSteps = false);

}  // namespace test
