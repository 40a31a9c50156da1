#pragma once
// The fixed limits of the table format and of a row record.
#include <cstdint>
#include <string_view>

namespace csvtable {

// Cells a line may hold.
inline constexpr int MAXCOLUMNS = 80;
// Bytes of row text a row record holds.
inline constexpr int kMaxLineLength = 2048;
// A data line of this many bytes or more is refused when loading.
inline constexpr int kTooLongLineLength = 2047;
// The size of a text column that the file's header defines (by a plain
// name): the longest cell a line can hold, so that no cell is cut.
inline constexpr int kHeaderTextColumnSize = kTooLongLineLength - 1;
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
