#pragma once
// Where each defined column lies in the rows. The layout holds the columns in
// definition order (each with its field definition, kind and key flag), the
// key columns, the header row matched against the columns, the columns the
// header lacked (appended after its last cell), and it makes the header line
// a save writes. Its errors are the table's (the settings' RaiseTableError).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csvtable/columns/definition_entry.h"
#include "csvtable/csv_columns.h"
#include "csvtable/csv_table_settings.h"
#include "db/field_defs.h"

namespace csvtable {

class CsvColumnLayout {
public:
    explicit CsvColumnLayout(const CsvTableSettings& settings) : settings_(settings) {}
    CsvColumnLayout(const CsvColumnLayout&) = delete;
    CsvColumnLayout& operator=(const CsvColumnLayout&) = delete;

    // --- the columns
    const TCsvColumns& Columns() const { return columns_; }
    // Drops the columns and key columns; the header row stays.
    void Clear();
    // Defines a column, with its field definition, for every entry of a
    // definition text (entries split at the separator, quotes not handled:
    // "NAME", "NAME:$20", "COUNT:%"...). Raises "Invalid field type character"
    // and "Unexpected error parsing CSV Field Definitions" (an empty name); the
    // columns defined before the failing entry stay. fromFirstLine: the text
    // is the file's first line, so a save writes the entries back there,
    // types included, when that line is not matched as a header.
    // The text columns a first line names by a plain name hold any cell
    // whole (CsvLimits::HeaderTextColumnSize).
    void DefineColumns(const std::string& definition, db::TFieldDefs& fieldDefs, bool fromFirstLine = false);
    // Defines a text column, after the defined ones, for every cell of the
    // header that names no column: named as the cell names it (unquoted),
    // holding any cell whole. Raises the MAXCOLUMNS error when the table
    // would have more columns than a definition may give.
    void DefineExtraHeaderColumns(const std::string& header, db::TFieldDefs& fieldDefs);
    // The cells of the header matched last, those no column reads included.
    int HeaderCellCount() const { return static_cast<int>(matchedHeaderCells_.size()); }
    // Marks the columns that CsvKeyDef names and lists them in its order;
    // raises the key definition's errors.
    void DefineKeys();
    const TArrayOfPCsvColumn& KeyColumns() const { return keyColumns_; }
    // One direction per key column and one more, all ascending.
    const std::vector<bool>& SortDirections() const { return sortDirections_; }
    // The column names in definition order, joined by the separator.
    std::string HeaderText() const;

    // --- the header row and the columns' places in the rows
    const std::string& HeaderRow() const { return headerRow_; }
    void SetHeaderRow(std::string header) { headerRow_ = std::move(header); }
    // How many defined columns the header lacked.
    int AddedColumnCount() const { return addedColumnCount_; }
    // Gives every column its cell index from the header row (definition order
    // when the header is not validated): a name found in the header gets its
    // cell (the later of two equal names wins); a column the header lacks is
    // appended to the header row after its last cell. Raises the header's
    // errors; a failing header leaves the columns matched so far in place.
    void MatchHeaderRow();
    // Changes whenever the columns may have changed their places (a match,
    // the columns dropped): what was planned from the places is no longer so.
    uint64_t Matches() const { return matches_; }
    // A list operation put its own header in place: it is matched at the next
    // access that finds a column without a place.
    void MatchLater() { matchPending_ = true; }
    // The first field access: an empty header row becomes HeaderText, matched.
    void EnsureHeaderRow();
    // The column's cell index, matching a pending header first; -1 while unknown.
    int PhysicalIndexOf(TCsvColumnRecord& column);
    // The header line a save writes (none without a header row). It names,
    // for every cell position, the column whose cells are there, so that a
    // table with the same settings reads the file back with every column in
    // its place; when no header line can do that, the save is refused
    // (raises) before anything is written.
    std::optional<std::string> WrittenHeaderLine();

    // What a failed open or list operation puts back.
    struct HeaderState {
        std::string headerRow;
        int addedColumnCount = 0;
        bool matchPending = false;
    };
    HeaderState SaveHeaderState() const { return {headerRow_, addedColumnCount_, matchPending_}; }
    void RestoreHeaderState(HeaderState state);

private:
    // What matching a header text gives: each column's cell index (in
    // definition order), the header's own cells, and the names it lacked.
    struct HeaderMatch {
        std::vector<int> physical;
        std::vector<std::string> cells;
        std::string appended;
        int added = 0;
    };
    // Matches a header text as the header row is matched; raises what
    // MatchHeaderRow raises, with the match filled as far as it got.
    void MatchHeader(const std::string& header, HeaderMatch& match) const;
    // The column a header cell names, in definition order; -1 for none.
    int ColumnOfHeaderCell(const std::string& cell) const;
    // The column one cell of a definition text defines; nothing for an
    // unknown type character (badType gets it). fromFirstLine: the text is
    // the file's first line, whose names may stand in quotes.
    std::optional<CsvFieldDefEntry> EntryOfCell(std::string_view cell, bool fromFirstLine, char& badType) const;

    const CsvTableSettings& settings_;
    TCsvColumns columns_;
    TArrayOfPCsvColumn keyColumns_;
    std::vector<bool> sortDirections_;
    std::string headerRow_;
    int addedColumnCount_ = 0;
    bool matchPending_ = false;
    uint64_t matches_ = 0;
    // The cells of the header that gave the columns their places.
    std::vector<std::string> matchedHeaderCells_;
    // The entries of a definition taken from the file's first line, joined
    // by the separator; empty when the definition came from elsewhere.
    std::string firstLineDefinition_;
};

}  // namespace csvtable
