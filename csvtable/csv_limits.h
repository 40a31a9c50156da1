#pragma once
// The limits of the table format and of a row record: those a table keeps
// by default, and the largest a table may be given (CsvLimits).
#include <cstdint>
#include <string_view>

namespace csvtable {

// Cells a line may hold, by default.
inline constexpr int MAXCOLUMNS = 80;
// Bytes of row text a row record holds, by default.
inline constexpr int kMaxLineLength = 2048;
// A data line of this many bytes or more is refused when loading, by default.
inline constexpr int kTooLongLineLength = 2047;

// The largest limits a table may be given. A cell's place in its record is
// kept in 15 bits (the 16th marks the cell as changed), and every record
// buffer has room for this many cell places.
inline constexpr int kLargestRecordLength = 32766;
inline constexpr int kLargestRecordCells = 1024;

// How long a record may be and how many cells it may hold: settings of a
// table (MaxRecordLength, MaxRecordCells), fixed while it is open, since
// its record buffers are sized by them.
struct CsvLimits {
    // Bytes a record may hold (its line break not counted): a longer one is
    // refused when loading ("CSV string is too long"), and so is a write
    // that would make a row longer.
    int recordLength = kTooLongLineLength - 1;
    // Cells a record may hold: one more is the MAXCOLUMNS error. A
    // definition gives at most one column fewer.
    int recordCells = MAXCOLUMNS;

    // A record of this many bytes or more is refused.
    int TooLongLength() const { return recordLength + 1; }
    // The row text a record buffer holds, its end mark included; a text of
    // this many bytes or more splits into no record.
    int TextCapacity() const { return recordLength + 2; }
    // The size of a text column that the file's header defines (by a plain
    // name): the longest cell a record can hold, so that no cell is cut.
    int HeaderTextColumnSize() const { return recordLength; }
    // A text column wider than this (its size plus its end mark) reads no
    // value: no record holds that much. The format's 2048 bytes, or the
    // text capacity of raised limits.
    int WidestReadableField() const { return TextCapacity() > kMaxLineLength ? TextCapacity() : kMaxLineLength; }
    bool operator==(const CsvLimits&) const = default;
};
// A start position with all bits set marks the end of the cells.
inline constexpr uint16_t kEndMarker = 0xFFFF;
// The top bit of a start position marks its cell as changed.
inline constexpr uint16_t kColumnChangedBit = 0x8000;
inline constexpr uint16_t kPositionMask = 0x7FFF;
inline constexpr char kQuoteChar = '"';
inline constexpr char kBackslash = '\\';
// The UTF-8 byte order mark. At the very start of a file it belongs to no
// line: reading skips it, and a save writes it again (ByteOrderMark).
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Cursor values besides a row index.
inline constexpr int BeforeFirst = -1;
inline constexpr int AfterLast = -2;

}  // namespace csvtable
