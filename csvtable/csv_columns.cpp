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
    if (firstMadeForPlace_.size() <= place) {
        firstMadeForPlace_.resize(place + 1, -1);
        lastMadeForPlace_.resize(place + 1, -1);
    }
    int index = -1;
    if (column.FieldDef) {
        for (int i = firstMadeForPlace_[place]; i >= 0; i = nextMadeForPlace_[static_cast<size_t>(i)]) {
            const auto at = static_cast<size_t>(i);
            if (made_[at]->FieldDef == column.FieldDef && !listed_[at]) {
                index = i;
                break;
            }
        }
    }
    if (index < 0) {
        made_.push_back(std::make_unique<TCsvColumnRecord>());
        listed_.push_back(false);
        nextMadeForPlace_.push_back(-1);
        index = static_cast<int>(made_.size()) - 1;
        int& last = lastMadeForPlace_[place];
        (last < 0 ? firstMadeForPlace_[place] : nextMadeForPlace_[static_cast<size_t>(last)]) = index;
        last = index;
    }
    TCsvColumnRecord& record = *made_[static_cast<size_t>(index)];
    record = column;
    listed_[static_cast<size_t>(index)] = true;
    if (record.FieldDef) byName_.Add(record.FieldDef->Name(), Count());
    items_.push_back(&record);
    madeIndexOf_.push_back(index);
    return record;
}

void TCsvColumns::Clear() {
    for (const int index : madeIndexOf_) listed_[static_cast<size_t>(index)] = false;
    items_.clear();
    madeIndexOf_.clear();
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
