#pragma once
// The defined columns of a table, in definition order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/field_defs.h"
#include "rtl/ascii_name_index.h"
#include "rtl/index_chains.h"

namespace csvtable {

// How a column's text is read and written.
enum class CsvColumnKind : uint8_t {
    Text = 1,
    NumberOrTruth = 2,
    DateTimeText = 3,
    DateTimeHex = 4,
    DateTimeHexCorrected = 5,
    // A 64-bit integer, compared exactly.
    LargeInteger = 6,
    // Not a kind: one past the last, the bound of what is indexed by kind. A
    // new kind goes above.
    Count,
};

struct TCsvColumnRecord {
    CsvColumnKind Kind = CsvColumnKind::Text;
    // Set when CsvKeyDef names the column.
    bool IsKey = false;
    // The column's cell index in every line of the file; -1 while unknown.
    int32_t PhysicalIndex = -1;
    const db::TFieldDef* FieldDef = nullptr;
};

using TArrayOfPCsvColumn = std::vector<TCsvColumnRecord*>;

// The column records of a table (TCustomCsvDataSet::Columns()).
//
// A record is never destroyed before the list: Clear only takes the records
// out, and an Add for the same definition gives the record made for it
// before back, with the new values. As the table's definitions are kept so
// too (db::TFieldDefs), a reference to a record held across a reopen stays
// valid: the column of the same definition when the table has it again, else
// the column as it was.
//
// A record's FieldDef is the one given to Add: the lookup by name follows
// the definitions the list was given, so a record's definition is the
// table's to set, never a program's.
class TCsvColumns {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises ECsvDataSetError for an index outside 0 to Count() - 1.
    TCsvColumnRecord& operator[](int index) const;
    TCsvColumnRecord& Add(TCsvColumnRecord column);
    void Clear();

    // The first column whose definition has that name, ASCII case ignored; or null.
    TCsvColumnRecord* FindColumnByName(const std::string& name) const;
    // The place of that column in definition order; or -1.
    int FindColumnIndexByName(const std::string& name) const;
    // The first column whose definition has that field number; or null.
    // Every field read asks: a look at one place, whatever the columns.
    TCsvColumnRecord* FindColumnByFieldNo(int fieldNo) const {
        return fieldNo >= 0 && static_cast<size_t>(fieldNo) < byFieldNo_.size()
                   ? byFieldNo_[static_cast<size_t>(fieldNo)]
                   : nullptr;
    }

private:
    std::vector<TCsvColumnRecord*> items_;
    // The first listed column of each field number (a definition's
    // FieldNo()), null where none has it.
    std::vector<TCsvColumnRecord*> byFieldNo_;
    // The place of the first column of each name: matching a header looks
    // up every cell, which a search of the list would make quadratic in the
    // columns.
    rtl::AsciiNameIndex byName_;
    // Every record made, in the list or not: references to them may be held.
    std::vector<std::unique_ptr<TCsvColumnRecord>> made_;
    // Whether each record made is in the list now, and the records made for
    // each definition's place (FieldNo()).
    std::vector<bool> listed_;
    rtl::IndexChains madeByPlace_;
};

}  // namespace csvtable
