// Opening and closing, field binding, buffers and events of the dataset.
#include "db/dataset.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "db/field_factory.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace db {

// Runs the dataset's life from open to close. An open lets the engine set up its rows, switches to
// browse state, takes an edit buffer and fills the window of records; a close switches to inactive
// first and frees the buffers before the engine lets go. In between, field reads and writes find
// their record through the state, and changes reach the observers through DataEvent. State,
// window, buffer lists and field list are shared by these steps, so their order matters: the
// record size must be known before a buffer is taken, and definitions must exist before fields are
// bound.
TDataSet::TDataSet() : fieldDefs_(this) {}

TDataSet::~TDataSet() {
    // The engine has closed itself in its own destructor; what is left here
    // is the framework's: buffers, created fields, links of declared fields.
    FreeBuffers();
    createdFields_.clear();
    // A declared field belongs to the program and may outlive the dataset, so its link back is set
    // to null instead of being left pointing at a destroyed object.
    for (TField* field : fields_) field->dataSet_ = nullptr;
    fields_.clear();
}

void TDataSet::DatabaseError(const std::string& message) const {
    throw EDatabaseError(name_.empty() ? message : name_ + ": " + message);
}

void TDataSet::CheckInactive() const {
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset");
}

void TDataSet::CheckActive() const {
    if (!Active()) DatabaseError("Cannot perform this operation on a closed dataset");
}

// A count rather than a flag, because handler scopes nest: an observer may run while OnCalcFields
// is still on the stack, and the refusal has to last until the outermost one returns.
void TDataSet::CheckNoHandlerRunning() const {
    if (handlersRunning_ > 0) {
        DatabaseError(
            "Cannot open, close, move or edit the dataset from a handler that runs inside one of its operations");
    }
}

void TDataSet::SetBufferCount(int count) {
    CheckInactive();
    // A count of 0 or less becomes 1, as the window needs room for the current record.
    bufferCount_ = std::max(1, count);
}

void TDataSet::Fire(const TDataSetNotifyEvent& event, TDataSet& dataSet) {
    if (event) event(dataSet);
}

// The operation goes on only if the state is unchanged after the handler. When the handler closed
// the dataset, CheckActive raises the closed-dataset message; a change to any other state gets the
// message below it.
void TDataSet::FireBefore(const TDataSetNotifyEvent& event, TDataSetState state) {
    Fire(event, *this);
    if (state_ == state) return;
    CheckActive();
    DatabaseError("A handler of the event before this operation changed the dataset's state");
}

void TDataSet::DataEvent(TDataEvent event, const TField* field) {
    // Counted before the observers run, so that one which reads the current record already finds
    // values kept for the earlier position out of date.
    ++cursorChanges_;
    if (event == TDataEvent::deFieldChange && (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert)) {
        modified_ = true;
    }
    // Observers are called in the order added. While they run, the scope makes calls that check
    // for handlers refuse, and errors outside the rtl::Exception family still pass through the
    // loop.
    const HandlerScope observing(*this);
    for (const auto& observer : observers_) {
        try {
            observer(event, field);
        } catch (const rtl::Exception& error) {
            // An observer runs inside the framework's own state changes; its
            // error must not unwind through them.
            ReportObserverError(error);
        }
    }
}

void TDataSet::ReportObserverError(const rtl::Exception& error) {
    if (!OnObserverError) return;
    try {
        OnObserverError(*this, error);
    } catch (...) {
        // Nothing is left to tell: the handler was the last place to go.
    }
}

// For real changes of state that observers should hear of. Setting the state it already has does
// nothing, so modified_ then keeps its value; otherwise modified_ is cleared before the event goes
// out.
void TDataSet::SetState(TDataSetState state) {
    if (state_ == state) return;
    PutState(state);
    modified_ = false;
    DataEvent(TDataEvent::deUpdateState);
}

// --- opening and closing

void TDataSet::OpenTable() {
    CheckNoHandlerRunning();
    if (Active()) return;
    Fire(BeforeOpen, *this);
    // The handler's own OpenTable call has then done the whole open and fired AfterOpen, so going
    // on would open the engine twice.
    if (Active()) return;  // its handler opened it
    try {
        InternalOpen();
    } catch (...) {
        // The state is still inactive here and InternalClose is not called, so an engine whose
        // open fails has to undo its own partial work.
        FreeBuffers();
        throw;
    }
    PutState(TDataSetState::dsBrowse);
    // Taken only after InternalOpen, which sets the record size that TakeBuffer allocates with.
    editBuffer_ = TakeBuffer();
    InternalFirst();
    window_.clear();
    atStart_ = true;
    try {
        FillForward();
    } catch (...) {
        // Unlike a failed InternalOpen, the engine is open by now and must be closed again. The
        // state goes back first, so the dataset counts as closed even if InternalClose raises too.
        PutState(TDataSetState::dsInactive);
        FreeBuffers();
        InternalClose();
        throw;
    }
    activeRecord_ = 0;
    // On an empty table both AtStart and AtEnd are true from the beginning.
    atEnd_ = window_.empty();
    DataEvent(TDataEvent::deUpdateState);
    Fire(AfterOpen, *this);
}

void TDataSet::CloseTable() {
    CheckNoHandlerRunning();
    if (!Active()) return;
    Fire(BeforeClose, *this);
    if (!Active()) return;  // its handler closed it
    // The framework counts the dataset as closed whatever the engine's close
    // does; an engine that fails to close keeps what it needs to try again.
    PutState(TDataSetState::dsInactive);
    FreeBuffers();
    atEnd_ = atStart_ = true;
    InternalClose();
    DataEvent(TDataEvent::deUpdateState);
    Fire(AfterClose, *this);
}

// --- fields

void TDataSet::AddField(TField* field) { fields_.push_back(field); }

void TDataSet::RemoveField(TField* field) {
    fields_.erase(std::remove(fields_.begin(), fields_.end(), field), fields_.end());
}

TField& TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) {
        DatabaseError(rtl::Format("Field index %d out of range (%d fields)", index, FieldCount()));
    }
    return *fields_[static_cast<size_t>(index)];
}

// A linear search in list order: where two names differ only in ASCII case, the field listed first
// wins.
TField* TDataSet::FindField(std::string_view fieldName) const {
    for (TField* field : fields_) {
        if (rtl::SameTextAscii(field->FieldName(), fieldName)) return field;
    }
    return nullptr;
}

TField& TDataSet::FieldByName(const std::string& fieldName) const {
    TField* field = FindField(fieldName);
    if (!field) DatabaseError(rtl::Format("Field '%s' not found", fieldName.c_str()));
    return *field;
}

void TDataSet::RaiseFieldClassMismatch(const TField& field) const {
    DatabaseError(rtl::Format("Field '%s' is a %s, not of the class asked for", field.FieldName().c_str(),
                              FieldClassName(field.DataType())));
}

TDataSet::ReusableFields TDataSet::FieldsToReuse() const {
    // Called while the field list is empty: every field made is free.
    ReusableFields reusable;
    for (const auto& field : createdFields_) {
        if (field->dataSet_ == this) reusable.push_back({field.get(), false});
    }
    // Stable, so fields of one name stay in the order they were made, and the sort uses the same
    // comparison as the lower_bound in CreatedFieldFor, which relies on it.
    std::stable_sort(reusable.begin(), reusable.end(), [](const ReusableField& left, const ReusableField& right) {
        return rtl::CompareTextAscii(left.field->FieldName(), right.field->FieldName()) < 0;
    });
    return reusable;
}

// Walks the run of equal names and takes the first free field of the right type. If AGE was an
// integer at one open and is text at the next, the integer field is passed over and a text field
// is made; a later open with an integer AGE finds the old object again.
TField& TDataSet::CreatedFieldFor(const TFieldDef& def, ReusableFields& reusable) {
    auto named = std::lower_bound(reusable.begin(), reusable.end(), def.Name(),
                                  [](const ReusableField& reused, const std::string& name) {
                                      return rtl::CompareTextAscii(reused.field->FieldName(), name) < 0;
                                  });
    for (; named != reusable.end() && rtl::SameTextAscii(named->field->FieldName(), def.Name()); ++named) {
        if (named->taken || named->field->DataType() != def.DataType()) continue;
        // The same object again, so that references programs hold to it
        // serve the column once more; a text column may have a new size.
        TField& field = *named->field;
        named->taken = true;
        if (field.DataType() == TFieldType::ftString) field.size_ = def.Size();
        field.columnLost_.clear();
        return field;
    }
    std::unique_ptr<TField> field = CreateFieldForDef(def);
    field->dataSet_ = this;
    field->createdByDataSet_ = true;
    createdFields_.push_back(std::move(field));
    return *createdFields_.back();
}

// Needs the field list already filled, since a created field missing from it counts as having no
// column. Sorting a copy of the list allows a binary search per created field.
void TDataSet::MarkFieldsWithoutColumn() {
    std::vector<const TField*> listed(fields_.begin(), fields_.end());
    // std::less orders any pointers, where < orders only those into one array.
    const std::less<const TField*> order;
    std::sort(listed.begin(), listed.end(), order);
    for (const auto& field : createdFields_) {
        if (field->dataSet_ != this || std::binary_search(listed.begin(), listed.end(), field.get(), order)) continue;
        const TFieldDef* def = fieldDefs_.Find(field->FieldName());
        if (!def) {
            field->columnLost_ = "the dataset was opened again without a column of that name";
        } else if (def->DataType() != field->DataType()) {
            field->columnLost_ =
                rtl::Format("the dataset was opened again with the column of type %s, where the field is %s",
                            FieldTypeName(def->DataType()), FieldTypeName(field->DataType()));
        } else {
            field->columnLost_ = "the dataset was opened again with the fields the program declared";
        }
    }
}

void TDataSet::CreateAndBindFields() {
    // One declared field is enough to keep the list from being filled: the dataset then makes no
    // fields of its own.
    if (fields_.empty()) {
        ReusableFields reusable = FieldsToReuse();
        for (int i = 0; i < fieldDefs_.Count(); ++i) fields_.push_back(&CreatedFieldFor(fieldDefs_[i], reusable));
    }
    MarkFieldsWithoutColumn();
    calcFieldsSize_ = 0;
    for (TField* field : fields_) {
        if (field->FieldKind() != TFieldKind::fkData) {
            // A presence byte, then the value.
            field->offset_ = calcFieldsSize_;
            calcFieldsSize_ += 1 + field->DataSize();
            continue;
        }
        const TFieldDef* def = fieldDefs_.Find(field->FieldName());
        if (!def) DatabaseError(rtl::Format("Field '%s' not found", field->FieldName().c_str()));
        if (def->DataType() != field->DataType()) {
            DatabaseError(rtl::Format("Type mismatch for field '%s', expecting: %s actual: %s",
                                      field->FieldName().c_str(), FieldTypeName(field->DataType()),
                                      FieldTypeName(def->DataType())));
        }
        field->fieldNo_ = def->FieldNo();
    }
}

// Declared fields stay listed with number 0. Dropping the created ones leaves the list empty when
// nothing was declared, which is what makes the next CreateAndBindFields choose fields afresh.
void TDataSet::UnbindFields() {
    for (TField* field : fields_) field->fieldNo_ = 0;
    fields_.erase(
        std::remove_if(fields_.begin(), fields_.end(), [](const TField* field) { return field->createdByDataSet_; }),
        fields_.end());
}

bool TDataSet::GetFieldData(const TField& field, void* destination) {
    // A closed dataset has no record to read, whatever the engine still
    // holds (a close whose save failed keeps the rows).
    if (!Active()) return false;
    return ReadFieldValue(field, destination);
}

bool TDataSet::ReadFieldText(const TField& field, std::string& text) {
    // Values of the usual sizes are read through the stack; only very wide
    // text fields need the heap.
    constexpr size_t kStackBufferSize = 512;
    const auto size = static_cast<size_t>(field.DataSize());
    char stackBuffer[kStackBufferSize];
    std::vector<char> heapBuffer;
    char* buffer = stackBuffer;
    if (size > sizeof stackBuffer) {
        heapBuffer.resize(size);
        buffer = heapBuffer.data();
    }
    buffer[0] = '\0';
    text.clear();
    if (!ReadFieldValue(field, buffer)) return false;
    // Bounds the strlen below even if the value fills its whole data form: with a DataSize of 21,
    // at most 20 characters come out.
    buffer[size - 1] = '\0';
    text.assign(buffer, std::strlen(buffer));
    return true;
}

void TDataSet::WriteFieldData(const TField& field, const void* source) {
    const bool calculated = field.FieldKind() != TFieldKind::fkData;
    // A calculated field can be written only while calculated fields are computed; a data field
    // also in edit and insert state.
    if (calculated ? state_ != TDataSetState::dsCalcFields
                   : (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert &&
                      state_ != TDataSetState::dsCalcFields)) {
        DatabaseError("Dataset not in edit or insert mode");
    }
    SetFieldData(field, source);
    // Runs after the value is stored, so the handler reads the new value, and an error it raises
    // does not take the write back.
    if (field.OnChange) field.OnChange(const_cast<TField&>(field));
}

void TDataSet::GetCalcFields(TRecordBuffer buffer) {
    if (calcFieldsSize_ == 0 || !AutoCalcFields || !OnCalcFields) return;
    const TDataSetState saved = state_;
    TRecordBuffer savedBuffer = calcBuffer_;
    // PutState, not SetState: the passing state must neither clear modified_ of a pending edit nor
    // send an event to observers. State and buffer are both put back on either way out, so a
    // calculation leaves the surrounding operation as it was.
    PutState(TDataSetState::dsCalcFields);
    calcBuffer_ = buffer;
    try {
        const HandlerScope calculating(*this);
        OnCalcFields(*this);
    } catch (...) {
        PutState(saved);
        calcBuffer_ = savedBuffer;
        throw;
    }
    PutState(saved);
    calcBuffer_ = savedBuffer;
}

// --- buffers

TRecordBuffer TDataSet::TakeBuffer() {
    // A reused buffer still holds the bytes of its earlier record; only a newly allocated one
    // starts zeroed.
    if (!freeBuffers_.empty()) {
        TRecordBuffer buffer = freeBuffers_.back();
        freeBuffers_.pop_back();
        return buffer;
    }
    allBuffers_.push_back(std::make_unique<char[]>(static_cast<size_t>(recordBufferSize_)));
    return allBuffers_.back().get();
}

void TDataSet::ReturnBuffer(TRecordBuffer buffer) { freeBuffers_.push_back(buffer); }

// Hands the buffers back for reuse while the allocations live on, whereas FreeBuffers destroys
// them.
void TDataSet::ClearWindow() {
    for (size_t i = 0; i < window_.size(); ++i) ReturnBuffer(window_[i]);
    window_.clear();
    activeRecord_ = 0;
}

// Drops the edit and calculation pointers along with the memory they point into. Afterwards the
// next open can allocate with another record size.
void TDataSet::FreeBuffers() {
    window_.clear();
    freeBuffers_.clear();
    allBuffers_.clear();
    editBuffer_ = nullptr;
    calcBuffer_ = nullptr;
    activeRecord_ = 0;
}

TRecordBuffer TDataSet::StateBuffer() const {
    switch (state_) {
        case TDataSetState::dsBrowse: return ActiveBuffer();
        case TDataSetState::dsEdit:
        case TDataSetState::dsInsert: return EditBuffer();
        // The buffer given to GetCalcFields, which may be a record just fetched rather than the
        // current one.
        case TDataSetState::dsCalcFields: return CalcBuffer();
        case TDataSetState::dsInactive:
        case TDataSetState::dsFilter: break;
    }
    return nullptr;
}

}  // namespace db
