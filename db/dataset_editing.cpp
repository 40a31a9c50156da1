// The edit cycle: new records, editing, posting, cancelling, deleting.
#include "db/dataset.h"

#include <cstring>

namespace db {

namespace {

constexpr int kMaxRetries = 100;

// Runs an operation; when it fails with a database error, the operation's
// error event may ask for another try (daRetry); otherwise the error stands.
template <typename Operation>
void WithErrorEvent(TDataSet& dataSet, const TDataSetErrorEvent& onError, Operation operation) {
    for (int attempt = 0;; ++attempt) {
        try {
            operation();
            return;
        } catch (const EDatabaseError& error) {
            TDataAction action = TDataAction::daFail;
            if (onError) {
                const TDataSet::HandlerScope handling(dataSet);
                onError(dataSet, error, action);
            }
            if (action != TDataAction::daRetry || attempt >= kMaxRetries) throw;
        }
    }
}

}  // namespace

void TDataSet::BeginNewRecord(bool append) {
    CheckBrowseMode();
    if (!GetCanModify()) DatabaseError("Cannot modify a read-only dataset");
    FireBefore(BeforeInsert, TDataSetState::dsBrowse);
    FireBefore(BeforeScroll, TDataSetState::dsBrowse);
    TRecordBuffer current = ActiveBuffer();
    if (!append) UpdateCursorPos();
    InternalInitRecord(editBuffer_);
    if (append) {
        SetBookmarkFlag(editBuffer_, TBookmarkFlag::bfEOF);
    } else if (current) {
        // Inserted in front of the current record: it carries that record's bookmark.
        std::vector<char> bookmark(static_cast<size_t>(BookmarkSize()));
        GetBookmarkData(current, bookmark.data());
        SetBookmarkData(editBuffer_, bookmark.data());
        SetBookmarkFlag(editBuffer_, TBookmarkFlag::bfInserted);
    } else {
        SetBookmarkFlag(editBuffer_, TBookmarkFlag::bfBOF);
    }
    SetState(TDataSetState::dsInsert);
    DataEvent(TDataEvent::deRecordChange);
    Fire(AfterInsert, *this);
    Fire(AfterScroll, *this);
}

void TDataSet::AppendRow() { BeginNewRecord(true); }

void TDataSet::InsertRow() { BeginNewRecord(false); }

void TDataSet::EditRow() {
    CheckActive();
    CheckNoHandlerRunning();
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
    if (window_.empty()) {
        InsertRow();
        return;
    }
    if (!GetCanModify()) DatabaseError("Cannot modify a read-only dataset");
    FireBefore(BeforeEdit, TDataSetState::dsBrowse);
    WithErrorEvent(*this, OnEditError, [this] { UpdateCursorPos(); });
    TRecordBuffer current = ActiveBuffer();
    if (!current) DatabaseError("Cannot perform this operation on an empty dataset");
    // The edit buffer starts as a copy of the record as it was fetched; the
    // buffers are all of one size.
    std::memcpy(editBuffer_, current, static_cast<size_t>(recordBufferSize_));
    SetState(TDataSetState::dsEdit);
    DataEvent(TDataEvent::deRecordChange);
    Fire(AfterEdit, *this);
}

void TDataSet::PostRow() {
    CheckActive();
    CheckNoHandlerRunning();
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) {
        DatabaseError("Dataset not in edit or insert mode");
    }
    FireBefore(BeforePost, state_);
    WithErrorEvent(*this, OnPostError, [this] {
        PositionCursorFor(editBuffer_);
        InternalPost();
    });
    SetState(TDataSetState::dsBrowse);
    Resync();
    Fire(AfterPost, *this);
}

void TDataSet::CancelRow() {
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
    CheckNoHandlerRunning();
    Fire(BeforeCancel, *this);
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;  // its handler ended the edit
    // The rows were never touched: the window still shows them as they are.
    SetState(TDataSetState::dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
    Fire(AfterCancel, *this);
}

void TDataSet::DeleteRow() {
    CheckActive();
    CheckNoHandlerRunning();
    if (state_ == TDataSetState::dsInsert) {
        CancelRow();
        return;
    }
    if (window_.empty()) DatabaseError("Cannot perform this operation on an empty dataset");
    if (!GetCanModify()) DatabaseError("Cannot modify a read-only dataset");
    CheckBrowseMode();
    FireBefore(BeforeDelete, TDataSetState::dsBrowse);
    FireBefore(BeforeScroll, TDataSetState::dsBrowse);
    if (window_.empty()) DatabaseError("Cannot perform this operation on an empty dataset");
    WithErrorEvent(*this, OnDeleteError, [this] {
        UpdateCursorPos();
        InternalDelete();
    });
    Resync();
    Fire(AfterDelete, *this);
    Fire(AfterScroll, *this);
}

void TDataSet::AddRecord(const void* buffer, bool append) {
    CheckBrowseMode();
    if (!append) UpdateCursorPos();
    InternalAddRecord(buffer, append);
    Resync();
}

}  // namespace db
