#pragma once
// How the open-and-walk target reads an input: the first kSettingsBytes bytes
// choose the table's settings, the rest is the file's content.
//
//   byte 0  Separator: its value modulo 9 picks ",", ";", tab, blank, "|",
//           ":", a lower-case letter, an upper-case letter or a byte above
//           127; the value divided by 9 picks which letter or byte.
//   byte 1  bit 0 EnquoteBackslash, 1 HasHeaderRow, 2 ValidateHeaderRow,
//           3 ExtendedHeaderInfo, 4 CaseInsensitive, 5 LoadsFromFile; bits
//           6-7 the framework's window of 1, 2, 3 or 8 record buffers.
//   byte 2  bits 0-2 TimeZoneCorrection (see kTimeZoneCorrections), bits 3-4
//           CsvKeyDef: none, the first column, the first two, the last one
//           in lower case; bit 5 QuotedLineBreaks, 6 ValidateCellValues,
//           7 the limits raised: records of kRaisedRecordLength bytes and
//           kRaisedRecordCells cells (no input of before set it).
//   byte 3  CsvFieldDef, modulo the number of definitions (see the .cpp).
//
// Definitions and keys are written with the chosen separator, and a type mark
// of ";" where ":" separates, so that each choice means the same columns
// whatever the separator.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "csvtable/csv_dataset.h"

namespace fuzz {

inline constexpr size_t kSettingsBytes = 4;
inline constexpr int kRaisedRecordLength = 4000;
inline constexpr int kRaisedRecordCells = 200;

struct OpenWalkSettings {
    char separator = ',';
    bool enquoteBackslash = false;
    bool hasHeaderRow = true;
    bool validateHeaderRow = true;
    bool extendedHeaderInfo = false;
    bool caseInsensitive = false;
    bool loadsFromFile = true;
    bool quotedLineBreaks = false;
    bool validateCellValues = false;
    int timeZoneCorrection = 0;
    int bufferCount = 1;
    csvtable::CsvLimits limits;
    std::string csvFieldDef;
    std::string csvKeyDef;
};

// Missing bytes of a short input read as 0.
OpenWalkSettings DecodeOpenWalkSettings(std::span<const uint8_t> input);

// The bytes after the settings.
std::span<const uint8_t> FileContentOf(std::span<const uint8_t> input);

// Every setting but the file name.
void ApplySettings(const OpenWalkSettings& settings, csvtable::TCsvDataSet& table);

}  // namespace fuzz
