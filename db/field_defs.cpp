// The field definitions of a dataset: names, types, sizes, numbers, duplicates refused.
#include "db/field_defs.h"

#include "db/database_error.h"
#include "db/dataset.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace db {

// Keeps the ordered list of definitions and a name index over it, while made_ owns every
// definition ever created. Add asks the dataset first, checks name and size, then takes a matching
// earlier object or a new one from Reuse before it notifies the dataset. A refusal by any of these
// checks leaves the list unchanged.
TFieldDef& TFieldDefs::Add(const std::string& name, TFieldType dataType, int size, bool required) {
    if (dataSet_) dataSet_->FieldDefsChanging();
    if (Find(name)) throw EDatabaseError(rtl::Format("Duplicate field name '%s'", name.c_str()));
    CheckFieldSize(dataType, size, name);
    TFieldDef& def = Reuse(name, dataType, size, required);
    // Count() is read before the push, so it is the zero-based index Find needs: the third
    // definition has FieldNo() 3 and is indexed as 2.
    byName_.Add(def.Name(), Count());
    items_.push_back(&def);
    NotifyChanged();
    return *items_.back();
}

TFieldDef& TFieldDefs::Reuse(const std::string& name, TFieldType dataType, int size, bool required) {
    // The list holds the places 1 to Count(): a definition of the next place
    // is never in it.
    const int fieldNo = Count() + 1;
    const auto place = static_cast<size_t>(fieldNo);
    for (int i = madeByPlace_.First(place); i >= 0; i = madeByPlace_.Next(i)) {
        TFieldDef& def = made_[static_cast<size_t>(i)];
        if (def.Name() == name && def.DataType() == dataType && def.Size() == size && def.Required() == required) {
            return def;
        }
    }
    madeByPlace_.Add(place);
    return made_.emplace_back(name, dataType, size, required, fieldNo);
}

void TFieldDefs::Clear() {
    if (items_.empty()) return;  // nothing changes
    if (dataSet_) dataSet_->FieldDefsChanging();
    // Only the pointers go; made_ and madeByPlace_ stay, so held references remain valid and Reuse
    // can find the objects.
    items_.clear();
    byName_.Clear();
    NotifyChanged();
}

const TFieldDef& TFieldDefs::operator[](int index) const {
    if (index < 0 || index >= Count()) {
        throw EDatabaseError(rtl::Format("Field definition index %d out of range (%d definitions)", index, Count()));
    }
    return *items_[static_cast<size_t>(index)];
}

const TFieldDef* TFieldDefs::Find(const std::string& name) const {
    const int place = byName_.Find(name);
    return place < 0 ? nullptr : items_[static_cast<size_t>(place)];
}

// While the dataset is loading, changes go unannounced.
void TFieldDefs::NotifyChanged() {
    if (dataSet_ && !dataSet_->IsLoading()) dataSet_->FieldDefsChanged();
}

}  // namespace db
