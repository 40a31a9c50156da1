// What to change in a first line the closer cannot read: the common mistakes, recognised.
#include "app/check/header_hint.h"

#include <algorithm>
#include <vector>

#include "app/list_file_system.h"
#include "app/list_table.h"
#include "app/quoted_value.h"
#include "csvtable/csv_limits.h"
#include "csvtable/csv_quoting.h"
#include "rtl/exception.h"
#include "rtl/file_operations.h"
#include "rtl/lines.h"
#include "rtl/text.h"

namespace app::check {

namespace {

// The header's names as the table takes them: split at every comma (quotes
// or not), trimmed, a name in quotes unquoted.
std::vector<std::string> HeaderCells(std::string_view line) {
    std::vector<std::string> cells;
    for (size_t begin = 0;;) {
        const size_t end = line.find(',', begin);
        const std::string_view cell =
            rtl::TrimBlanks(line.substr(begin, end == std::string_view::npos ? end : end - begin));
        cells.push_back(csvtable::QuotedHeaderName(cell, false).value_or(std::string(cell)));
        if (end == std::string_view::npos) return cells;
        begin = end + 1;
    }
}

bool IsColumnName(const std::string& cell) {
    return std::any_of(kListColumns.begin(), kListColumns.end(),
                       [&](const char* column) { return rtl::SameTextAscii(cell, column); });
}

// How many single-byte edits turn one text into the other, ASCII letter case
// ignored.
size_t EditDistance(std::string_view from, std::string_view to) {
    std::vector<size_t> row(to.size() + 1);
    for (size_t j = 0; j <= to.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= from.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= to.size(); ++j) {
            const size_t above = row[j];
            const bool same = rtl::AsciiUpper(from[i - 1]) == rtl::AsciiUpper(to[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[to.size()];
}

// The column a misspelt name most likely means: one edit in three letters
// at most.
std::optional<std::string> NearestColumn(const std::string& name) {
    const char* nearest = nullptr;
    size_t best = name.size() / 3 + 1;
    for (const char* column : kListColumns) {
        const size_t distance = EditDistance(name, column);
        if (distance < best) {
            best = distance;
            nearest = column;
        }
    }
    return nearest ? std::optional<std::string>(nearest) : std::nullopt;
}

const std::string kHeader = ListFieldDef();

}  // namespace

std::optional<std::string> HeaderHint(std::string_view firstLine) {
    const std::vector<std::string> cells = HeaderCells(firstLine);
    if (cells.size() == 1) {
        struct OtherSeparator {
            char separator;
            const char* shown;  // in "the header is one cell that holds ..."
            const char* plural;
        };
        for (const auto& [separator, shown, plural] :
             {OtherSeparator{';', "\";\"", "semicolons"}, OtherSeparator{'\t', "tabs", "tabs"}}) {
            if (cells[0].find(separator) == std::string::npos) continue;
            return std::string("the header is one cell that holds ") + shown + ": the list is separated by " + plural +
                   ", and the closer reads commas only. Save it as comma-separated values (Excel: \"CSV (Comma "
                   "delimited)\"), or put commas in their place";
        }
    }
    // No cell is a column or near one (a column's own name is nearest to it).
    if (std::none_of(cells.begin(), cells.end(), [](const std::string& cell) { return NearestColumn(cell); })) {
        std::string found;
        const size_t shown = std::min<size_t>(cells.size(), 4);
        for (size_t i = 0; i < shown; ++i) {
            if (i > 0) found += ", ";
            found += QuotedValue(cells[i]);
        }
        if (cells.size() > shown) found += ", ...";
        return "the first line is not the header: it holds " + found + ". A list begins with the line " + kHeader;
    }
    for (const std::string& cell : cells) {
        if (cell.empty()) {
            return "the header has an empty name: take out the comma too many, so that it reads " + kHeader;
        }
        if (IsColumnName(cell)) continue;
        if (const auto nearest = NearestColumn(cell)) {
            return QuotedValue(cell) + " in the header is no column of a list: write " + *nearest;
        }
        return QuotedValue(cell) + " in the header is no column of a list, whose header names " + kHeader +
               " only: take it out";
    }
    return std::nullopt;
}

std::optional<std::string> FirstLineOfList(const std::string& path) {
    try {
        ListFileSystem listFiles;
        const rtl::TextBuffer text = rtl::ReadFileText(listFiles, path);
        std::string_view view = rtl::TextBeforeNul(text.View());
        // Where the code page is UTF-8 the mark is still there: the table drops it.
        if (view.starts_with(csvtable::kUtf8ByteOrderMark)) view.remove_prefix(csvtable::kUtf8ByteOrderMark.size());
        rtl::LineCursor cursor(view);
        std::string_view line;
        if (cursor.Next(line)) return std::string(line);
    } catch (const rtl::Exception&) {
        // Unreadable: the closer's message says why.
    }
    return std::nullopt;
}

}  // namespace app::check
