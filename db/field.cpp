// A field object: its binding to a dataset and a definition, its value as text, its events.
#include "db/field.h"

#include "db/database_error.h"
#include "db/dataset.h"
#include "rtl/format.h"

namespace db {

// Ties a field to its dataset, which holds the values: reads and writes go through BoundDataSet to
// the dataset's own methods. Name, size, kind and attachment can change only while an attached
// dataset is closed, which CheckUnbound enforces.
TField::TField(TFieldType dataType, int size) : dataType_(dataType), size_(size) {
    CheckFieldSize(dataType, size, fieldName_);
}

TField::~TField() {
    if (dataSet_) dataSet_->RemoveField(this);
}

void TField::CheckUnbound() const {
    if (dataSet_) dataSet_->CheckInactive();
}

// Both datasets are checked before anything changes, so a refusal leaves the old attachment in
// place. dataSet_ is null while AddField runs: if that raises, the field is detached and does not
// point at the dataset it has left.
void TField::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    CheckUnbound();
    if (dataSet) dataSet->CheckInactive();
    if (dataSet_) dataSet_->RemoveField(this);
    dataSet_ = nullptr;
    if (dataSet) dataSet->AddField(this);
    dataSet_ = dataSet;
}

void TField::SetFieldName(std::string fieldName) {
    CheckUnbound();
    fieldName_ = std::move(fieldName);
}

void TField::SetSize(int size) {
    CheckUnbound();
    CheckFieldSize(dataType_, size, fieldName_);
    size_ = size;
}

void TField::SetFieldKind(TFieldKind kind) {
    CheckUnbound();
    fieldKind_ = kind;
}

bool TField::IsNull() const { return !GetData(nullptr); }

void TField::Clear() { SetData(nullptr); }

// Being attached is not enough: a non-empty columnLost_ also blocks access, and its text gives the
// reason in the message.
TDataSet& TField::BoundDataSet() const {
    if (!dataSet_) throw EDatabaseError(rtl::Format("Field '%s' has no dataset", fieldName_.c_str()));
    if (!columnLost_.empty()) {
        dataSet_->DatabaseError(rtl::Format("Field '%s' has no column: %s", fieldName_.c_str(), columnLost_.c_str()));
    }
    return *dataSet_;
}

bool TField::GetData(void* destination) const { return BoundDataSet().GetFieldData(*this, destination); }

bool TField::GetText(std::string& text) const { return BoundDataSet().GetFieldText(*this, text); }

void TField::SetData(const void* source) { BoundDataSet().WriteFieldData(*this, source); }

}  // namespace db
