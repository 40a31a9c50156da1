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
    if (record.FieldDef) {
        byName_.Add(record.FieldDef->Name(), Count());
        const int fieldNo = record.FieldDef->FieldNo();
        if (fieldNo >= 0) {
            const auto at = static_cast<size_t>(fieldNo);
            if (at >= byFieldNo_.size()) byFieldNo_.resize(at + 1, nullptr);
            // The column at the field's own place in definition order comes
            // first, as definitions and columns are mostly made together.
            if (!byFieldNo_[at] || Count() == fieldNo - 1) byFieldNo_[at] = &record;
        }
    }
    items_.push_back(&record);
    return record;
}

void TCsvColumns::Clear() {
    items_.clear();
    byFieldNo_.clear();
    std::fill(listed_.begin(), listed_.end(), false);
    byName_.Clear();
}

TCsvColumnRecord* TCsvColumns::FindColumnByName(const std::string& name) const {
    const int index = FindColumnIndexByName(name);
    return index < 0 ? nullptr : items_[static_cast<size_t>(index)];
}

int TCsvColumns::FindColumnIndexByName(const std::string& name) const { return byName_.Find(name); }

}  // namespace csvtable
