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
    TCsvColumnRecord* record = nullptr;
    for (const auto& made : made_) {
        if (made->FieldDef == column.FieldDef && std::find(items_.begin(), items_.end(), made.get()) == items_.end()) {
            record = made.get();
            break;
        }
    }
    if (!record) record = made_.emplace_back(std::make_unique<TCsvColumnRecord>()).get();
    *record = column;
    items_.push_back(record);
    return *record;
}

TCsvColumnRecord* TCsvColumns::FindColumnByName(const std::string& name) const {
    const int index = FindColumnIndexByName(name);
    return index < 0 ? nullptr : items_[static_cast<size_t>(index)];
}

int TCsvColumns::FindColumnIndexByName(const std::string& name) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i]->FieldDef && rtl::SameTextAscii(items_[i]->FieldDef->Name(), name)) return static_cast<int>(i);
    }
    return -1;
}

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
