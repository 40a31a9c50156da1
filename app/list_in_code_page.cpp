// A list's bytes in the ANSI code page, and where a UTF-8 list cannot go there.
#include "app/list_in_code_page.h"

#include <cstdio>
#include <optional>

#include "app/list_encoding_error.h"
#include "app/list_table.h"
#include "csvtable/csv_limits.h"
#include "rtl/ansi_text.h"
#include "rtl/lines.h"
#include "rtl/utf8_text.h"

namespace app {

namespace {

// What keeps a text from going into the code page, and where.
struct Obstacle {
    std::size_t position;  // in the text
    std::string problem;   // UTF-8, with the character itself
    std::string ansiProblem;
};

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// What stops the conversion at position: a byte that begins no UTF-8
// character, or a character the code page has no form of.
Obstacle ObstacleAt(std::string_view utf8, std::size_t position) {
    const std::size_t length = rtl::Utf8CharacterLength(utf8, position);
    const std::string codePage = std::to_string(rtl::AnsiCodePage());
    if (length == 0) {
        const std::string problem =
            "the byte " + Hex(static_cast<unsigned char>(utf8[position]), 2) +
            " (hexadecimal) is no UTF-8, though the byte order mark at the start of the file says the list is UTF-8";
        return Obstacle{position, problem, problem};
    }
    const std::string character(utf8.substr(position, length));
    const std::string codePoint = "U+" + Hex(rtl::Utf8CodePoint(character), 4);
    const std::string remedy = " has no form in code page " + codePage + ", in which the closer reads the list: " +
                               "leave it out, or save the list in code page " + codePage;
    return Obstacle{position, "the character \"" + character + "\" (" + codePoint + ")" + remedy,
                    "the character " + codePoint + remedy};
}

std::optional<Obstacle> ObstacleIn(std::string_view utf8) {
    std::size_t position = 0;
    if (rtl::AnsiFromUtf8(utf8, position)) return std::nullopt;
    return ObstacleAt(utf8, position);
}

// "line N" of the text (counted from 1) that holds position.
std::string LineOf(std::string_view text, std::size_t position) {
    rtl::LineCursor cursor(rtl::TextBeforeNul(text));
    std::string_view line;
    int number = 0;
    while (cursor.Next(line)) {
        ++number;
        if (cursor.Position() > position) break;
    }
    return "line " + std::to_string(number);
}

// The first value of the list that cannot go into the code page, read by a
// table with the closer's settings straight from the UTF-8 file: so row and
// column are the ones the closer would have read it in.
std::optional<std::pair<std::string, Obstacle>> ObstacleInValues(const std::string& path, rtl::FileSystem& files) {
    csvtable::TCsvDataSet table;
    ConfigureListTable(table);
    table.SetCsvFieldDef(UncutListFieldDef());
    ListFields fields(table, kUncutFieldSize);
    table.SetFileSystem(files);
    table.SetFileName(path);
    try {
        table.OpenTable();
        int row = 0;
        for (table.MoveFirst(); !table.AtEnd(); table.MoveNext()) {
            ++row;
            const std::array<std::string, 3> values = fields.Values();
            for (size_t i = 0; i < values.size(); ++i) {
                if (auto obstacle = ObstacleIn(values[i])) {
                    table.CloseTable();
                    return std::make_pair("row " + std::to_string(row) + ", column " + kListColumns[i],
                                          std::move(*obstacle));
                }
            }
        }
        table.CloseTable();
    } catch (const rtl::Exception&) {
        // Not readable as UTF-8 either (a line too long in three-byte
        // characters, say): the line tells where.
    }
    return std::nullopt;
}

}  // namespace

std::string ListInCodePage(std::string_view bytes, ListEncoding encoding, const std::string& path,
                           rtl::FileSystem& files) {
    // Where the code page is UTF-8, a UTF-8 list is already in it.
    if (encoding == ListEncoding::CodePage || rtl::AnsiCodePage() == 65001) return std::string(bytes);
    std::string_view text = bytes;
    if (encoding == ListEncoding::Utf8WithByteOrderMark) text.remove_prefix(csvtable::kUtf8ByteOrderMark.size());
    // The table reads nothing after a NUL byte.
    text = rtl::TextBeforeNul(text);
    std::size_t stopsAt = 0;
    if (auto converted = rtl::AnsiFromUtf8(text, stopsAt)) return std::move(*converted);
    if (auto inValue = ObstacleInValues(path, files)) {
        throw EListEncodingError(path, inValue->first, inValue->second.problem, inValue->second.ansiProblem);
    }
    const Obstacle obstacle = ObstacleAt(text, stopsAt);
    throw EListEncodingError(path, LineOf(text, obstacle.position), obstacle.problem, obstacle.ansiProblem);
}

}  // namespace app
