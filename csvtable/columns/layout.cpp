// Where each column lies in the rows: definitions, keys, the header row matched, the header line a save writes.
#include "csvtable/columns/layout.h"

#include <algorithm>

#include "csvtable/columns/definition_entry.h"
#include "csvtable/format/quoting.h"
#include "csvtable/format/record_cells.h"
#include "rtl/exception.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace csvtable {

namespace {

// The cells of a definition or header text: split with no quote handling;
// cell i is taken while its start position is not the end marker, looking at
// indexes below the cell limit only, and the index of the limit itself
// (reached by a text of as many cells: 80 by default) gives an empty cell.
template <typename Visit>
void ForEachPlainCell(std::string_view text, char separator, const CsvLimits& limits, Visit visit) {
    TCsvRowRecord record;
    SplitCsvLine(text, separator, record, false, false, limits);
    const CsvRowView view = ViewOf(record);
    for (int i = 0; i <= limits.recordCells; ++i) {
        if (i < limits.recordCells && record.ColumnStarts[i] == kEndMarker) break;
        visit(CsvColumnTextView(view, i));
    }
}

}  // namespace

void CsvColumnLayout::Clear() {
    ++matches_;
    keyColumns_.clear();
    sortDirections_.clear();
    columns_.Clear();
    firstLineDefinition_.clear();
}

std::optional<CsvFieldDefEntry> CsvColumnLayout::EntryOfCell(std::string_view cell, bool fromFirstLine,
                                                             char& badType) const {
    // The file's first line names its columns as the header does: a name in
    // quotes is the name unquoted, whatever bytes it holds.
    if (fromFirstLine) {
        if (const auto name = QuotedHeaderName(cell, settings_.enquoteBackslash)) return PlainNameEntry(*name);
    }
    return ParseFieldDefEntry(cell, badType);
}

void CsvColumnLayout::DefineColumns(const std::string& definition, db::TFieldDefs& fieldDefs, bool fromFirstLine) {
    std::string entries;
    ForEachPlainCell(definition, settings_.separator, settings_.limits, [&](std::string_view cell) {
        char badType = '\0';
        auto entry = EntryOfCell(cell, fromFirstLine, badType);
        if (!entry) settings_.RaiseTableError(rtl::Format("Invalid field type character: %c", badType));
        if (entry->name.empty()) settings_.RaiseTableError("Unexpected error parsing CSV Field Definitions");
        // A column the header names by a plain name (no type, no length)
        // holds any cell whole: nothing of the file, nor of a value written
        // later, is cut without a word.
        const bool plainName = QuotedHeaderName(cell, settings_.enquoteBackslash).has_value() ||
                               cell.find_first_of(":;") == std::string_view::npos;
        if (fromFirstLine && plainName) entry->size = settings_.limits.HeaderTextColumnSize();
        const db::TFieldDef& def = fieldDefs.Add(entry->name, entry->dataType, entry->size, false);
        TCsvColumnRecord column;
        column.Kind = entry->kind;
        column.FieldDef = &def;
        columns_.Add(column);
        if (!entries.empty()) entries += settings_.separator;
        entries += cell;
    });
    if (fromFirstLine) firstLineDefinition_ = std::move(entries);
}

void CsvColumnLayout::DefineExtraHeaderColumns(const std::string& header, db::TFieldDefs& fieldDefs) {
    ForEachPlainCell(header, settings_.separator, settings_.limits, [&](std::string_view cell) {
        const std::string name(cell);
        if (name.empty() || ColumnOfHeaderCell(name) >= 0) return;  // an empty name stays the header's error
        // A table holds at most as many columns as a definition may give.
        if (columns_.Count() + 1 >= settings_.limits.recordCells) RaiseTooManyColumns(settings_.limits.recordCells);
        const auto unquoted = QuotedHeaderName(cell, settings_.enquoteBackslash);
        const db::TFieldDef& def = fieldDefs.Add(unquoted ? *unquoted : name, db::TFieldType::ftString,
                                                 settings_.limits.HeaderTextColumnSize(), false);
        TCsvColumnRecord column;
        column.Kind = CsvColumnKind::Text;
        column.FieldDef = &def;
        columns_.Add(column);
    });
}

void CsvColumnLayout::DefineKeys() {
    keyColumns_.clear();
    const std::string& keyDef = settings_.csvKeyDef;
    if (!keyDef.empty()) {
        std::vector<std::string> names;
        size_t begin = 0;
        for (;;) {
            const size_t end = keyDef.find(settings_.separator, begin);
            names.push_back(keyDef.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
            if (static_cast<int>(names.size()) > columns_.Count()) {
                settings_.RaiseTableError("Invalid CsvKeyDef property. InternalInitFieldDefs failed");
            }
            if (end == std::string::npos) break;
            begin = end + 1;
        }
        for (const std::string& name : names) {
            if (name.empty())
                settings_.RaiseTableError("Internal Error parsing CsvKeyDef. InternalInitFieldDefs failed");
            TCsvColumnRecord* column = columns_.FindColumnByName(name);
            if (!column) {
                settings_.RaiseTableError(rtl::Format(
                    "CsvKeyDef contains field '%s' which is not defined. InternalInitFieldDefs failed", name.c_str()));
            }
            column->IsKey = true;
            keyColumns_.push_back(column);
        }
    }
    sortDirections_.assign(keyColumns_.size() + 1, true);
}

std::string CsvColumnLayout::HeaderText() const {
    std::string header;
    for (int i = 0; i < columns_.Count(); ++i) {
        if (i > 0) header += settings_.separator;
        header += columns_[i].FieldDef->Name();
    }
    return header;
}

void CsvColumnLayout::MatchHeader(const std::string& header, HeaderMatch& match) const {
    match.physical.assign(static_cast<size_t>(columns_.Count()), -1);
    match.cells.clear();
    match.cells.reserve(static_cast<size_t>(columns_.Count()));
    match.appended.clear();
    match.added = 0;
    ForEachPlainCell(header, settings_.separator, settings_.limits, [this, &match](std::string_view cell) {
        const std::string name(cell);
        if (name.empty()) settings_.RaiseTableError("Error processing first line of CSV file");
        const int column = ColumnOfHeaderCell(name);
        if (column < 0 && settings_.extraHeaderColumns != CsvExtraColumns::Refused) {
            // No column reads it (the definition pass made text columns of
            // such cells already, where it could); its name stays the
            // header's.
            match.cells.push_back(name);
            return;
        }
        if (column < 0) {
            settings_.RaiseTableError(
                rtl::Format("ProcessCsvHeaderRow: Field %s found in file, but not in field definitions", name.c_str()));
        }
        // A name that appears twice: the later cell wins.
        match.physical[static_cast<size_t>(column)] = static_cast<int>(match.cells.size());
        match.cells.push_back(name);
    });
    int cellCount = static_cast<int>(match.cells.size());
    for (int i = 0; i < columns_.Count(); ++i) {
        if (match.physical[static_cast<size_t>(i)] >= 0) continue;
        const std::string& name = columns_[i].FieldDef->Name();
        if (!settings_.hasHeaderRow) {
            settings_.RaiseTableError(rtl::Format("Field %s not found in the data file", name.c_str()));
        }
        match.physical[static_cast<size_t>(i)] = cellCount++;
        match.appended += settings_.separator;
        match.appended += name;
        ++match.added;
    }
}

int CsvColumnLayout::ColumnOfHeaderCell(const std::string& cell) const {
    // Columns the file's first line named: each header cell names the column
    // it defined, by the name it gives (a name in quotes unquoted; a typed
    // entry names no column), so that a cell never names a column another cell defined
    // (the cell """""" is the name "" and not the column """""" that
    // another cell, in quotes, gave).
    if (!firstLineDefinition_.empty()) {
        const auto unquoted = QuotedHeaderName(cell, settings_.enquoteBackslash);
        return columns_.FindColumnIndexByName(unquoted ? *unquoted : cell);
    }
    const int column = columns_.FindColumnIndexByName(cell);
    if (column >= 0) return column;
    // A name in quotes ("ID", as R and pandas write it) names the column ID;
    // a column whose name is the quoted text itself is found first.
    const auto name = QuotedHeaderName(cell, settings_.enquoteBackslash);
    return name ? columns_.FindColumnIndexByName(*name) : -1;
}

void CsvColumnLayout::MatchHeaderRow() {
    ++matches_;
    if (!settings_.validateHeaderRow) {
        // The columns lie in definition order; no header cell is matched and
        // none appended (not even by an earlier, validated open).
        for (int i = 0; i < columns_.Count(); ++i) columns_[i].PhysicalIndex = i;
        addedColumnCount_ = 0;
        return;
    }
    HeaderMatch match;
    const auto apply = [this, &match] {
        for (int i = 0; i < columns_.Count(); ++i) {
            columns_[i].PhysicalIndex =
                static_cast<size_t>(i) < match.physical.size() ? match.physical[static_cast<size_t>(i)] : -1;
        }
        addedColumnCount_ = match.added;
        matchedHeaderCells_ = match.cells;
    };
    try {
        MatchHeader(headerRow_, match);
    } catch (...) {
        apply();
        throw;
    }
    apply();
    headerRow_ += match.appended;
}

void CsvColumnLayout::EnsureHeaderRow() {
    if (!headerRow_.empty()) return;
    headerRow_ = HeaderText();
    MatchHeaderRow();
}

int CsvColumnLayout::PhysicalIndexOf(TCsvColumnRecord& column) {
    if (column.PhysicalIndex < 0 && matchPending_) {
        matchPending_ = false;
        MatchHeaderRow();
    }
    return column.PhysicalIndex;
}

void CsvColumnLayout::RestoreHeaderState(HeaderState state) {
    headerRow_ = std::move(state.headerRow);
    addedColumnCount_ = state.addedColumnCount;
    matchPending_ = state.matchPending;
}

std::optional<std::string> CsvColumnLayout::WrittenHeaderLine() {
    // Every column gets its place first, as the next field access would.
    EnsureHeaderRow();
    std::vector<int> positions;
    std::vector<int> inDefinitionOrder;
    positions.reserve(static_cast<size_t>(columns_.Count()));
    inDefinitionOrder.reserve(static_cast<size_t>(columns_.Count()));
    for (int i = 0; i < columns_.Count(); ++i) {
        positions.push_back(PhysicalIndexOf(columns_[i]));
        inDefinitionOrder.push_back(i);
    }
    const auto refuse = [this](const std::string& why) {
        settings_.RaiseTableError("The header line cannot be written so that the file reads back the same: " + why);
    };
    if (std::find(positions.begin(), positions.end(), -1) != positions.end()) {
        refuse("a column has no position in the rows");
    }
    // Without a header row, with the definition line as header, or with the
    // header line not matched, a table reading the file puts the columns in
    // definition order. A definition that came from the first line goes back
    // there whole: the names alone would define every column as text.
    // Without a header row nothing takes the first line, whatever
    // ExtendedHeaderInfo says: a line written there would read as a row.
    std::optional<std::string> header;
    if (!settings_.hasHeaderRow || settings_.extendedHeaderInfo || !settings_.validateHeaderRow) {
        if (positions != inDefinitionOrder) refuse("the rows do not hold the columns in definition order");
        if (!settings_.hasHeaderRow) return header;
        if (settings_.extendedHeaderInfo) {
            header = settings_.csvFieldDef;
        } else {
            header = firstLineDefinition_.empty() ? HeaderText() : firstLineDefinition_;
        }
        return header;
    }
    // Rows keep the cell order of the file or list they came from: each
    // position gets the name of the column read from it. A position no
    // column reads (the first of a name the header held twice) keeps the
    // header's own name, which the later cell of that name overrides again.
    // Cells of the header that no column reads keep their names too.
    const int cellCount =
        std::max(positions.empty() ? 0 : *std::max_element(positions.begin(), positions.end()) + 1, HeaderCellCount());
    std::vector<std::string> names(static_cast<size_t>(cellCount));
    for (int i = 0; i < columns_.Count(); ++i) {
        names[static_cast<size_t>(positions[static_cast<size_t>(i)])] = columns_[i].FieldDef->Name();
    }
    // Names the file's first line gave (the definition was empty) come from
    // the line written as well: a name that would read back as another one
    // written as it is (a name that is itself in quotes) is written quoted.
    const bool namesFromFirstLine = !firstLineDefinition_.empty();
    const auto readsBackAs = [this](std::string_view cell) {
        char badType = '\0';
        const auto entry = EntryOfCell(rtl::TrimBlanks(cell), true, badType);
        return entry ? entry->name : std::string();
    };
    header.emplace();
    for (int p = 0; p < cellCount; ++p) {
        std::string& name = names[static_cast<size_t>(p)];
        if (name.empty() && static_cast<size_t>(p) < matchedHeaderCells_.size()) {
            name = matchedHeaderCells_[static_cast<size_t>(p)];
        }
        if (p > 0) *header += settings_.separator;
        const bool quote = namesFromFirstLine && readsBackAs(name) != name;
        *header += quote ? EnquoteText(name, settings_.enquoteBackslash) : name;
    }
    if (HoldsLineBreak(*header)) refuse("a column name holds a line break");
    if (namesFromFirstLine) {
        std::vector<std::string> namesRead;
        ForEachPlainCell(*header, settings_.separator, settings_.limits,
                         [&](std::string_view cell) { namesRead.push_back(readsBackAs(cell)); });
        if (namesRead != names) refuse("the first line would not give the columns' names back");
    }
    HeaderMatch match;
    try {
        MatchHeader(*header, match);
    } catch (const rtl::Exception& error) {
        refuse(error.Message());
    }
    if (match.added > 0 || match.physical != positions) refuse("the columns would not read back in their places");
    return header;
}

}  // namespace csvtable
