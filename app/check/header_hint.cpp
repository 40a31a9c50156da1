// What to change in a first line the closer cannot read: the common mistakes, recognised.
#include "app/check/header_hint.h"

#include <algorithm>
#include <vector>

#include "app/check/name_distance.h"
#include "app/list_file_system.h"
#include "app/list_table.h"
#include "app/quoted_value.h"
#include "csvtable/csv_limits.h"
#include "csvtable/format/quoting.h"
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

// The columns of a list that no cell of the header names.
std::vector<const char*> MissingColumns(const std::vector<std::string>& cells) {
    std::vector<const char*> missing;
    for (const char* column : kListColumns) {
        if (std::none_of(cells.begin(), cells.end(),
                         [&](const std::string& cell) { return rtl::SameTextAscii(cell, column); })) {
            missing.push_back(column);
        }
    }
    return missing;
}

// Of the columns the header lacks, the one a wrong name most resembles: the
// most of its letters in order (APPNAME is a shortening of APPLICATIONNAME),
// then the fewest edits.
const char* MostResembled(const std::string& name, const std::vector<const char*>& missing) {
    const char* best = missing.front();
    for (const char* column : missing) {
        const size_t common = CommonSubsequenceLength(name, column);
        const size_t bestCommon = CommonSubsequenceLength(name, best);
        if (common > bestCommon || (common == bestCommon && EditDistance(name, column) < EditDistance(name, best))) {
            best = column;
        }
    }
    return best;
}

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
    // A wrong name stands where a column the closer needs is missing: taking
    // it out would shift every row's cells under the wrong names, so the
    // hint is the name it should be. Only a name beside all three columns
    // goes, and its cells with it.
    const std::vector<const char*> missing = MissingColumns(cells);
    for (const std::string& cell : cells) {
        if (IsColumnName(cell)) continue;
        if (cell.empty()) {
            if (!missing.empty()) {
                return std::string("the header has an empty name where a column is missing: write ") + missing.front() +
                       " there, so that it names " + kHeader;
            }
            return "the header has an empty name: take out the comma too many, so that it reads " + kHeader;
        }
        if (!missing.empty()) {
            return QuotedValue(cell) + " in the header is no column of a list: write " + MostResembled(cell, missing);
        }
        return QuotedValue(cell) + " in the header is no column of a list, whose header names " + kHeader +
               " only: take that column out, its name here and its cell in every row";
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
