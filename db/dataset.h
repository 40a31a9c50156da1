#pragma once
// The dataset framework: a cursor over records that a table engine supplies
// through the protected hooks below.
//
// The framework owns the record buffers (a window of BufferCount browse
// buffers, a spare one to fetch into, the edit buffer), the dataset state, the
// field objects and their binding to the field definitions, navigation, the
// edit cycle and the events around each operation. The engine owns the rows
// and its own cursor: before the framework edits, posts or deletes it puts the
// engine's cursor on the record concerned, because fetching ahead to fill the
// window leaves the engine's cursor wherever the last fetch left it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/database_error.h"
#include "db/field.h"
#include "db/field_defs.h"
#include "db/variant.h"
#include "rtl/ring_deque.h"

namespace db {

using TRecordBuffer = char*;

enum class TDataSetState : uint8_t { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields, dsFilter };
enum class TGetMode : uint8_t { gmCurrent, gmNext, gmPrior };
enum class TGetResult : uint8_t { grOK, grBOF, grEOF, grError };
// Where a record buffer lies: on a row, or as a new record before the first
// row, after the last row, or inserted in front of a row.
enum class TBookmarkFlag : uint8_t { bfCurrent, bfBOF, bfEOF, bfInserted };
enum class TDataEvent : uint8_t { deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deUpdateState };
enum class TDataAction : uint8_t { daFail, daAbort, daRetry };

// How the locate request compares strings that are not equal as values.
struct TLocateOptions {
    // Both texts upper-cased (ASCII letters) before they are compared.
    bool CaseInsensitiveMatch = false;
    // A row's text also matches when it begins with the searched text.
    bool PrefixMatch = false;
    bool Any() const { return CaseInsensitiveMatch || PrefixMatch; }
};

using TBookmark = std::vector<char>;
class TDataSet;
using TDataSetNotifyEvent = std::function<void(TDataSet&)>;
using TDataSetErrorEvent = std::function<void(TDataSet&, const EDatabaseError&, TDataAction&)>;
// Told of every data event (a field changed, the record or the cursor moved,
// the state changed); info is the changed field for deFieldChange.
using TDataObserver = std::function<void(TDataEvent, const TField*)>;
// Told of an error that an observer raised.
using TDataSetExceptionEvent = std::function<void(TDataSet&, const rtl::Exception&)>;

// A dataset: closed, or open in one of the states browse, edit and insert.
// Calls in the wrong state raise EDatabaseError ("Cannot perform this
// operation on a closed dataset", "... on an open dataset", "Dataset not in
// edit or insert mode"); every other error is of the rtl::Exception family
// too. While an edit or insert is pending, a call that moves to another
// record first stores it when a field was written, and drops it otherwise.
class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // Component name, put in front of the framework's messages when set.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- opening and closing
    // Opens the dataset (nothing when it is open) and makes the first record
    // current; raises what the engine's open raises, and then stays closed.
    void OpenTable();
    // Closes it (nothing when it is closed); the engine may save first and
    // raise, and the dataset then counts as closed all the same.
    void CloseTable();
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    void SetActive(bool active) { active ? OpenTable() : CloseTable(); }
    TDataSetState State() const { return state_; }
    // Counts every change of State() (a calculation's passing one included)
    // and every data event (a move, even one inside the window, a write, an
    // edit begun or cancelled): what an engine keeps for reading the current
    // record knows by it that the record it was made for may no longer be
    // the one read.
    uint64_t CursorChanges() const { return cursorChanges_; }

    // --- navigation: raise on a closed dataset; a pending edit is stored or
    // dropped first.
    void MoveFirst();
    // To the next record; at the last nothing moves and AtEnd becomes true.
    void MoveNext();
    // To the record before; at the first nothing moves and AtStart becomes true.
    void MovePrior();
    void MoveLast();
    // True once a move forward found no further record (or the table is empty
    // or closed); AtStart is its twin at the beginning.
    bool AtEnd() const { return atEnd_; }
    bool AtStart() const { return atStart_; }
    // No current record: the dataset is empty or closed.
    bool IsEmpty() const { return window_.empty(); }
    // The records the engine holds (0 for a closed table that holds none).
    int RecordCount();
    // 0-based number of the current record, -1 when there is none; raises on
    // a closed dataset. Setting it moves there; a number outside the
    // records is ignored.
    int RowNumber();
    void SetRowNumber(int rowNumber);
    int BufferCount() const { return bufferCount_; }

    // --- bookmarks: the current record's place, to come back to
    // Empty when there is no current record; raises on a closed dataset.
    TBookmark GetBookmark();
    // Makes the bookmark's record current (an empty bookmark: nothing).
    // Raises EDatabaseError for a bookmark of another size ("Invalid
    // bookmark") or of a record that is gone ("Record not found").
    void GotoBookmark(const TBookmark& bookmark);
    // Whether the bookmark leads to a record of the open dataset.
    bool BookmarkValid(const TBookmark& bookmark);
    // Negative, 0 or positive as left lies before, at or after right; an
    // empty bookmark sorts first. Raises for a bookmark of another size.
    int CompareBookmarks(const TBookmark& left, const TBookmark& right);

    // --- fields
    // The definitions the engine made for its columns (name, type, size).
    // An engine that makes them itself raises for changes made here. The
    // list is the dataset's own and lives as long as it; see TFieldDefs for
    // how long a definition taken from it lives.
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    // The field objects of the open dataset: those declared by the program
    // (SetDataSet) or, when none was, one per definition; none while closed
    // unless declared. A field the dataset made is not destroyed at close: a
    // reference to it stays valid as long as the dataset exists, reads no
    // value while the dataset is closed, and the next open serves its column
    // (same name, same type) through it again; without such a column there
    // every read and write of it raises EDatabaseError naming it (see
    // field.h).
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // Raises EDatabaseError for an index outside 0 to FieldCount() - 1.
    TField& Fields(int index) const;
    // The field of that name (ASCII case ignored), or null.
    TField* FindField(std::string_view fieldName) const;
    // Raises EDatabaseError "Field '<name>' not found" when there is none.
    TField& FieldByName(const std::string& fieldName) const;
    // The field as its own class, for its typed value: FieldByName<db::
    // TIntegerField>("AGE").AsInteger(). Raises EDatabaseError when there is
    // no such field or it is of another class (the message names its class).
    template <class FieldClass>
    FieldClass& FieldByName(const std::string& fieldName) const {
        TField& field = FieldByName(fieldName);
        if (auto* typed = dynamic_cast<FieldClass*>(&field)) return *typed;
        RaiseFieldClassMismatch(field);
    }
    // OnCalcFields runs for every fetched record.
    bool AutoCalcFields = true;

    // --- editing; on a closed dataset each raises, on a read-only one
    // AppendRow, InsertRow, EditRow and DeleteRow raise "Cannot modify a
    // read-only dataset".
    // A new record after the last one (insert state); its fields start empty.
    void AppendRow();
    // A new record in front of the current one (insert state).
    void InsertRow();
    // The current record becomes editable (edit state); on an empty dataset
    // a new record is inserted. Nothing while an edit is pending.
    void EditRow();
    // Stores the record being edited or inserted and returns to browse
    // state; raises "Dataset not in edit or insert mode" otherwise, and what
    // the engine refuses (the edit then stays pending).
    void PostRow();
    // Drops the pending edit or new record; nothing in browse state.
    void CancelRow();
    // Removes the current record (the next one becomes current); in insert
    // state it drops the new record. Raises on an empty dataset.
    void DeleteRow();
    // Adds a whole record in one step, at the end when append is set, else
    // in front of the current record. buffer: null for an empty record, or
    // a record of the engine's own layout.
    void AddRecord(const void* buffer, bool append);
    // False when the dataset is read-only.
    bool CanModify() { return GetCanModify(); }

    // --- locating
    // Makes the first record whose named fields (separated by "," or ";")
    // hold the values (one value, or an array of as many) current; false when
    // there is none. A pending edit is neither posted nor cancelled.
    bool Locate(const std::string& fieldNames, const Variant& values, TLocateOptions options = {});

    // --- events: each called, when set, around its operation. A handler
    // that raises stops the operation (in a Before event before anything
    // happened). Handlers of Before and After events may call anything;
    // when a Before handler changes the state, the operation stops with
    // EDatabaseError.
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    // Sets the calculated fields of a record just fetched.
    TDataSetNotifyEvent OnCalcFields;
    // An EDatabaseError of deleting, editing or posting: set the action to
    // daRetry to try again (at most 100 times), else the error stands.
    TDataSetErrorEvent OnDeleteError, OnEditError, OnPostError;
    // Adds a function told of every data event.
    void AddObserver(TDataObserver observer) { observers_.push_back(std::move(observer)); }
    // Observers run inside the framework's own state changes, so an error of
    // the Exception family that one raises does not unwind through them: it
    // comes here (an application shows it), and without a handler it is
    // dropped. An error this handler raises is dropped too.
    TDataSetExceptionEvent OnObserverError;

    // --- checks the engine uses too
    // Raises EDatabaseError while the dataset is open.
    void CheckInactive() const;
    // Raises EDatabaseError while the dataset is closed.
    void CheckActive() const;
    // Marks a handler that runs in the middle of an operation (an observer,
    // OnCalcFields, an error event, an engine's own events): until it
    // returns, the calls that open, close, move, edit or reload the dataset
    // are refused, as the operation around it still holds its buffers.
    class HandlerScope {
    public:
        explicit HandlerScope(const TDataSet& dataSet) : dataSet_(dataSet) { ++dataSet_.handlersRunning_; }
        ~HandlerScope() { --dataSet_.handlersRunning_; }
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

    private:
        const TDataSet& dataSet_;
    };
    // Raises EDatabaseError while such a handler runs.
    void CheckNoHandlerRunning() const;

    // Set while an owner restores the dataset's stored settings.
    bool IsLoading() const { return loading_ > 0; }
    void BeginLoading() { ++loading_; }
    void EndLoading() { --loading_; }

    // Asked before the field definitions change; an engine that makes them
    // itself raises here for changes that others make.
    virtual void FieldDefsChanging() {}
    // Notice that the field definitions changed (not given while loading).
    virtual void FieldDefsChanged() {}

    // The field layer's access to values; only fields call these. A closed
    // dataset gives no value.
    bool GetFieldData(const TField& field, void* destination);
    // The value of a text field as text: its data form up to the first zero
    // byte; false (and text empty) when the field has no value. Inline: a
    // walk through the cursor reads every field this way.
    bool GetFieldText(const TField& field, std::string& text) {
        text.clear();
        if (!Active()) return false;
        return ReadFieldText(field, text);
    }
    void WriteFieldData(const TField& field, const void* source);

    // How many records the framework keeps fetched around the current one
    // (at least 1); raises while the dataset is open.
    void SetBufferCount(int count);

protected:
    // --- hooks the engine fills in
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual bool IsCursorOpen() const = 0;
    virtual void InternalInitFieldDefs() = 0;
    virtual TGetResult FetchRow(TRecordBuffer buffer, TGetMode mode, bool doCheck) = 0;
    virtual void InternalFirst() = 0;
    virtual void InternalLast() = 0;
    virtual int GetRecordCount() = 0;
    virtual int GetRecNo() = 0;
    virtual void SetRecNo(int rowNumber) = 0;
    virtual void InternalInitRecord(TRecordBuffer buffer) = 0;
    virtual void ClearCalcFields(TRecordBuffer buffer) = 0;
    virtual int BookmarkSize() const = 0;
    virtual void GetBookmarkData(TRecordBuffer buffer, void* data) = 0;
    virtual void SetBookmarkData(TRecordBuffer buffer, const void* data) = 0;
    virtual TBookmarkFlag GetBookmarkFlag(TRecordBuffer buffer) = 0;
    virtual void SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag flag) = 0;
    virtual void InternalGotoBookmark(const void* bookmark) = 0;
    virtual void InternalSetToRecord(TRecordBuffer buffer) = 0;
    virtual bool IsValidBookmark(const void* bookmark) = 0;
    virtual int CompareBookmarkData(const void* left, const void* right) = 0;
    virtual bool ReadFieldValue(const TField& field, void* destination) = 0;
    // A text field's value as GetFieldText gives it. The framework's own way
    // reads the data form through ReadFieldValue; an engine may give the
    // text without it, as long as the text is the same.
    virtual bool ReadFieldText(const TField& field, std::string& text);
    virtual void SetFieldData(const TField& field, const void* source) = 0;
    virtual void InternalPost() = 0;
    virtual void InternalDelete() = 0;
    virtual void InternalAddRecord(const void* buffer, bool append) = 0;
    virtual bool GetCanModify() = 0;
    virtual bool FindRowByValues(const std::string& fieldNames, const Variant& values, TLocateOptions options) = 0;

    // --- services for the engine
    // Binds the field objects to the definitions by name; when none were
    // declared, first takes one per definition: the field made for that
    // name and type at an earlier open, or a new one. The fields it made
    // that get no definition now raise at every use until an open has their
    // column again.
    void CreateAndBindFields();
    // Unbinds every field; the fields the dataset made leave the field list
    // but live on with the dataset.
    void UnbindFields();
    // Computes the calculated fields of a freshly fetched buffer.
    void GetCalcFields(TRecordBuffer buffer);
    int CalcFieldsSize() const { return calcFieldsSize_; }
    // Bytes of every record buffer; set by the engine's open before the
    // first buffer is taken. Buffers come zeroed.
    void SetRecordBufferSize(int size) { recordBufferSize_ = size; }
    // The buffer of the current record; null when the window shows none.
    // Inline: every field read asks for it, some more than once.
    TRecordBuffer ActiveBuffer() const {
        return window_.empty() ? nullptr : window_[static_cast<size_t>(activeRecord_)];
    }
    TRecordBuffer EditBuffer() const { return editBuffer_; }
    TRecordBuffer CalcBuffer() const { return calcBuffer_; }
    // The buffer a field read or write works on in the current state: the
    // current record's in browse (null when the window shows none), the edit
    // buffer in edit and insert, the calculation buffer while calculated
    // fields are computed; null in any other state. Every engine reads and
    // writes its fields through this one choice.
    TRecordBuffer StateBuffer() const;
    // Fetches the window anew around the engine's cursor.
    void Resync();
    void DataEvent(TDataEvent event, const TField* field = nullptr);
    // Raises EDatabaseError with the component name in front, when set.
    [[noreturn]] void DatabaseError(const std::string& message) const;
    [[noreturn]] void RaiseFieldClassMismatch(const TField& field) const;

private:
    friend class TField;
    void AddField(TField* field);
    void RemoveField(TField* field);
    // The fields this dataset made at earlier opens that it may give a
    // column again, sorted by name (ASCII case ignored), each name's in the
    // order made; taken once a column has it.
    struct ReusableField {
        TField* field;
        bool taken;
    };
    using ReusableFields = std::vector<ReusableField>;
    ReusableFields FieldsToReuse() const;
    // The field this dataset made for a definition of that name and type
    // before (taken out of reusable), or a new one.
    TField& CreatedFieldFor(const TFieldDef& def, ReusableFields& reusable);
    // Tells each field the dataset made and the field list does not hold now
    // why no column serves it.
    void MarkFieldsWithoutColumn();

    void SetState(TDataSetState state);
    void CheckBrowseMode();
    void UpdateCursorPos();
    void PositionCursorFor(TRecordBuffer buffer);
    void ClearWindow();
    void FreeBuffers();
    TRecordBuffer TakeBuffer();
    void ReturnBuffer(TRecordBuffer buffer);
    // Fetches one record into a spare buffer; on success adds it to the window
    // at the back (next) or front (prior), dropping the far end when full.
    bool FetchIntoWindow(TGetMode mode);
    void FillForward();
    // Refuses a bookmark that no record of this dataset can have given.
    void CheckBookmarkSize(const TBookmark& bookmark) const;
    // MoveNext (gmNext) and MovePrior (gmPrior): within the window, or by one
    // fetch past its edge.
    void MoveOneRecord(TGetMode direction);
    static void Fire(const TDataSetNotifyEvent& event, TDataSet& dataSet);
    // Fires the event before an operation; its handler may do anything, and
    // the operation goes on only in the state it began in.
    void FireBefore(const TDataSetNotifyEvent& event, TDataSetState state);
    void ReportObserverError(const rtl::Exception& error);
    void BeginNewRecord(bool append);

    std::string name_;
    TDataSetState state_ = TDataSetState::dsInactive;
    uint64_t cursorChanges_ = 0;
    void PutState(TDataSetState state) {
        state_ = state;
        ++cursorChanges_;
    }
    TFieldDefs fieldDefs_;
    std::vector<TField*> fields_;
    // Every field the dataset made, whether or not the field list holds it:
    // programs may hold references to any of them.
    std::vector<std::unique_ptr<TField>> createdFields_;
    int calcFieldsSize_ = 0;
    int recordBufferSize_ = 0;

    int bufferCount_ = 1;
    // The window's records, oldest first: filled again at every move.
    rtl::RingDeque<TRecordBuffer> window_;
    int activeRecord_ = 0;
    std::vector<TRecordBuffer> freeBuffers_;
    // The framework owns every buffer it hands out, so that freeing them never
    // needs the engine, which may already be gone when the framework is
    // destroyed.
    std::vector<std::unique_ptr<char[]>> allBuffers_;
    TRecordBuffer editBuffer_ = nullptr;
    TRecordBuffer calcBuffer_ = nullptr;
    bool atEnd_ = true;
    bool atStart_ = true;
    bool modified_ = false;
    int loading_ = 0;
    mutable int handlersRunning_ = 0;
    std::vector<TDataObserver> observers_;
};

}  // namespace db
