// The field definitions of a dataset: names, types, sizes, numbers, duplicates refused.
#include "db/field_defs.h"

#include "db/database_error.h"
#include "db/dataset.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace db {

TFieldDef& TFieldDefs::Add(const std::string& name, TFieldType dataType, int size, bool required) {
    if (dataSet_) dataSet_->FieldDefsChanging();
    if (Find(name)) throw EDatabaseError(rtl::Format("Duplicate field name '%s'", name.c_str()));
    CheckFieldSize(dataType, size, name);
    TFieldDef& def = Reuse(name, dataType, size, required);
    items_.push_back(&def);
    byName_.emplace(rtl::AsciiUpperCase(name), &def);
    NotifyChanged();
    return *items_.back();
}

TFieldDef& TFieldDefs::Reuse(const std::string& name, TFieldType dataType, int size, bool required) {
    // The list holds the places 1 to Count(): a definition of the next place
    // is never in it.
    const int fieldNo = Count() + 1;
    for (const auto& def : made_) {
        if (def->FieldNo() == fieldNo && def->Name() == name && def->DataType() == dataType && def->Size() == size &&
            def->Required() == required) {
            return *def;
        }
    }
    made_.push_back(std::make_unique<TFieldDef>(name, dataType, size, required, fieldNo));
    return *made_.back();
}

void TFieldDefs::Clear() {
    if (items_.empty()) return;  // nothing changes
    if (dataSet_) dataSet_->FieldDefsChanging();
    items_.clear();
    byName_.clear();
    NotifyChanged();
}

const TFieldDef& TFieldDefs::operator[](int index) const {
    if (index < 0 || index >= Count()) {
        throw EDatabaseError(rtl::Format("Field definition index %d out of range (%d definitions)", index, Count()));
    }
    return *items_[static_cast<size_t>(index)];
}

const TFieldDef* TFieldDefs::Find(const std::string& name) const {
    const auto found = byName_.find(rtl::AsciiUpperCase(name));
    return found == byName_.end() ? nullptr : found->second;
}

void TFieldDefs::NotifyChanged() {
    if (dataSet_ && !dataSet_->IsLoading()) dataSet_->FieldDefsChanged();
}

}  // namespace db
