// The columns of a table: lookup by position and by name, kept in
// definition order.
#include "csvtable/csv_columns.h"

#include <algorithm>

#include "csvtable/csv_errors.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace csvtable {

TCsvColumnRecord& TCsvColumns::operator[](int index) const {
    if (index < 0 || index >= Count()) {
        throw ECsvDataSetError(rtl::Format("Column index %d out of range (%d columns)", index, Count()));
    }
    return *items_[static_cast<size_t>(index)];
}

TCsvColumnRecord& TCsvColumns::Add(TCsvColumnRecord column) {
    // A record is made again for a definition only while the one made
    // before is in the list; a record without a definition is always new.
    const size_t place = column.FieldDef ? static_cast<size_t>(std::max(column.FieldDef->FieldNo(), 0)) : 0;
    int index = -1;
    if (column.FieldDef) {
        for (int i = madeByPlace_.First(place); i >= 0; i = madeByPlace_.Next(i)) {
            const auto at = static_cast<size_t>(i);
            if (made_[at]->FieldDef == column.FieldDef && !listed_[at]) {
                index = i;
                break;
            }
        }
    }
    if (index < 0) {
        index = madeByPlace_.Count();
        madeByPlace_.Add(place);
        made_.push_back(std::make_unique<TCsvColumnRecord>());
        listed_.push_back(false);
    }
    TCsvColumnRecord& record = *made_[static_cast<size_t>(index)];
    record = column;
    listed_[static_cast<size_t>(index)] = true;
    if (record.FieldDef) byName_.Add(record.FieldDef->Name(), Count());
    items_.push_back(&record);
    return record;
}

void TCsvColumns::Clear() {
    items_.clear();
    std::fill(listed_.begin(), listed_.end(), false);
    byName_.Clear();
}

TCsvColumnRecord* TCsvColumns::FindColumnByName(const std::string& name) const {
    const int index = FindColumnIndexByName(name);
    return index < 0 ? nullptr : items_[static_cast<size_t>(index)];
}

int TCsvColumns::FindColumnIndexByName(const std::string& name) const { return byName_.Find(name); }

TCsvColumnRecord* TCsvColumns::FindColumnByFieldNo(int fieldNo) const {
    // Every field read asks. Field numbers are unique and follow the
    // definition order, in which the columns are made: the column is mostly
    // found at once.
    if (fieldNo >= 1 && static_cast<size_t>(fieldNo) <= items_.size()) {
        TCsvColumnRecord* guess = items_[static_cast<size_t>(fieldNo) - 1];
        if (guess->FieldDef && guess->FieldDef->FieldNo() == fieldNo) return guess;
    }
    for (TCsvColumnRecord* column : items_) {
        if (column->FieldDef && column->FieldDef->FieldNo() == fieldNo) return column;
    }
    return nullptr;
}

}  // namespace csvtable
