// Navigation, the record window, row numbers and bookmarks.
#include "db/dataset.h"

#include "rtl/format.h"

namespace db {

// Keeps a sliding window of at most bufferCount_ fetched rows, with activeRecord_ as the current
// record's index in window_. A move such as MoveFirst settles a pending edit through
// CheckBrowseMode, fires BeforeScroll, refills or shifts the window, then sends a data event and
// fires AfterScroll. Rows enter through FetchIntoWindow: one added to a full window pushes out the
// row at the other end, and activeRecord_ shifts to stay on its record. Fetching takes the
// engine's cursor away from the current record, so code that needs it there positions it again
// first.
bool TDataSet::FetchIntoWindow(TGetMode mode) {
    TRecordBuffer buffer = TakeBuffer();
    TGetResult result;
    try {
        result = FetchRow(buffer, mode, false);
    } catch (...) {
        ReturnBuffer(buffer);
        throw;
    }
    if (result != TGetResult::grOK) {
        ReturnBuffer(buffer);
        return false;
    }
    if (mode == TGetMode::gmPrior) {
        window_.push_front(buffer);
        ++activeRecord_;
        if (static_cast<int>(window_.size()) > bufferCount_) {
            ReturnBuffer(window_.back());
            window_.pop_back();
        }
    } else {
        window_.push_back(buffer);
        if (static_cast<int>(window_.size()) > bufferCount_) {
            ReturnBuffer(window_.front());
            window_.pop_front();
            --activeRecord_;
        }
    }
    return true;
}

// Stops when the window is full or no further row comes, so a short table leaves fewer than
// bufferCount_ rows. It pushes no row out, hence activeRecord_ keeps its value.
void TDataSet::FillForward() {
    while (static_cast<int>(window_.size()) < bufferCount_ && FetchIntoWindow(TGetMode::gmNext)) {
    }
}

void TDataSet::UpdateCursorPos() {
    if (TRecordBuffer buffer = ActiveBuffer()) InternalSetToRecord(buffer);
}

// For a new record the flag comes from BeginNewRecord: an appended one goes to the end, one
// inserted with no current record to the start, and one inserted before a record carries that
// record's bookmark, which gives InternalSetToRecord the place.
void TDataSet::PositionCursorFor(TRecordBuffer buffer) {
    switch (GetBookmarkFlag(buffer)) {
        case TBookmarkFlag::bfEOF: InternalLast(); break;
        case TBookmarkFlag::bfBOF: InternalFirst(); break;
        case TBookmarkFlag::bfCurrent:
        case TBookmarkFlag::bfInserted: InternalSetToRecord(buffer); break;
    }
}

// An exception from the post passes through to the caller, so moves call this before they touch
// the window.
void TDataSet::CheckBrowseMode() {
    CheckActive();
    CheckNoHandlerRunning();
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) {
        // Leaving a record that is being edited: keep what was written into
        // it, drop it when nothing was.
        if (modified_) {
            PostRow();
        } else {
            CancelRow();
        }
    }
}

void TDataSet::MoveFirst() {
    CheckBrowseMode();
    FireBefore(BeforeScroll, TDataSetState::dsBrowse);
    ClearWindow();
    InternalFirst();
    atStart_ = true;
    FillForward();
    activeRecord_ = 0;
    atEnd_ = window_.empty();
    DataEvent(TDataEvent::deDataSetChange);
    Fire(AfterScroll, *this);
}

void TDataSet::MoveLast() {
    CheckBrowseMode();
    FireBefore(BeforeScroll, TDataSetState::dsBrowse);
    ClearWindow();
    InternalLast();
    while (static_cast<int>(window_.size()) < bufferCount_ && FetchIntoWindow(TGetMode::gmPrior)) {
    }
    // Every gmPrior fetch has moved activeRecord_ along, so it is set anew to the last row: 3 rows
    // give index 2.
    activeRecord_ = window_.empty() ? 0 : static_cast<int>(window_.size()) - 1;
    atEnd_ = true;
    atStart_ = window_.empty();
    DataEvent(TDataEvent::deDataSetChange);
    Fire(AfterScroll, *this);
}

void TDataSet::MoveNext() { MoveOneRecord(TGetMode::gmNext); }

void TDataSet::MovePrior() { MoveOneRecord(TGetMode::gmPrior); }

void TDataSet::MoveOneRecord(TGetMode direction) {
    const bool forward = direction == TGetMode::gmNext;
    // The end the move heads for, and the one it leaves behind.
    bool& aheadEnd = forward ? atEnd_ : atStart_;
    bool& behindEnd = forward ? atStart_ : atEnd_;
    CheckBrowseMode();
    // Read only after CheckBrowseMode, since a post there resyncs and rewrites both flags.
    if (aheadEnd) return;
    FireBefore(BeforeScroll, TDataSetState::dsBrowse);
    const int neighbour = forward ? activeRecord_ + 1 : activeRecord_ - 1;
    if (neighbour >= 0 && neighbour < static_cast<int>(window_.size())) {
        activeRecord_ = neighbour;
    } else {
        // Past the window's edge: fetch from the engine's cursor put on the
        // edge record, since fetching ahead left it elsewhere.
        if (!window_.empty()) InternalSetToRecord(forward ? window_.back() : window_.front());
        if (FetchIntoWindow(direction)) {
            // With bufferCount_ 3 and the last of 3 rows current, a forward fetch drops the front
            // row and lowers activeRecord_ from 2 to 1; this sets it to 2, the new row.
            activeRecord_ = forward ? static_cast<int>(window_.size()) - 1 : 0;
        } else {
            aheadEnd = true;
        }
    }
    behindEnd = false;
    DataEvent(TDataEvent::deDataSetScroll);
    Fire(AfterScroll, *this);
}

void TDataSet::Resync() {
    ClearWindow();
    // After a delete the cursor's row may be gone, so the next row is tried, then the one before.
    // When none of the three gives a row, the window stays empty and both end flags are set.
    bool found = FetchIntoWindow(TGetMode::gmCurrent);
    if (!found) found = FetchIntoWindow(TGetMode::gmNext);
    if (!found) found = FetchIntoWindow(TGetMode::gmPrior);
    activeRecord_ = 0;
    if (found) FillForward();
    atStart_ = atEnd_ = !found;
    DataEvent(TDataEvent::deDataSetChange);
}

int TDataSet::RecordCount() { return GetRecordCount(); }

bool TDataSet::Locate(const std::string& fieldNames, const Variant& values, TLocateOptions options) {
    CheckNoHandlerRunning();
    return FindRowByValues(fieldNames, values, options);
}

int TDataSet::RowNumber() {
    CheckActive();
    return GetRecNo();
}

void TDataSet::SetRowNumber(int rowNumber) {
    CheckBrowseMode();
    FireBefore(BeforeScroll, TDataSetState::dsBrowse);
    SetRecNo(rowNumber);
    Fire(AfterScroll, *this);
}

TBookmark TDataSet::GetBookmark() {
    CheckActive();
    TRecordBuffer buffer = ActiveBuffer();
    if (!buffer) return {};
    TBookmark bookmark(static_cast<size_t>(BookmarkSize()));
    GetBookmarkData(buffer, bookmark.data());
    return bookmark;
}

// The engine is handed a bare pointer without a length, so a bookmark of another size must not
// reach it. Empty bookmarks pass; the callers deal with them.
void TDataSet::CheckBookmarkSize(const TBookmark& bookmark) const {
    if (!bookmark.empty() && static_cast<int>(bookmark.size()) != BookmarkSize()) {
        DatabaseError(rtl::Format("Invalid bookmark: %d bytes, where this dataset's bookmarks have %d",
                                  static_cast<int>(bookmark.size()), BookmarkSize()));
    }
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    // Comes before the empty test, so even an empty bookmark posts or cancels a pending edit.
    CheckBrowseMode();
    if (bookmark.empty()) return;
    CheckBookmarkSize(bookmark);
    if (!IsValidBookmark(bookmark.data())) DatabaseError("Record not found: the bookmark's record is gone");
    FireBefore(BeforeScroll, TDataSetState::dsBrowse);
    // Its handler may have deleted the record.
    if (!IsValidBookmark(bookmark.data())) DatabaseError("Record not found: the bookmark's record is gone");
    InternalGotoBookmark(bookmark.data());
    Resync();
    Fire(AfterScroll, *this);
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) {
    // Answers false where CheckBookmarkSize would raise; below, a closed dataset is not asked
    // about the bookmark.
    if (!bookmark.empty() && static_cast<int>(bookmark.size()) != BookmarkSize()) return false;
    return Active() && IsValidBookmark(bookmark.empty() ? nullptr : bookmark.data());
}

int TDataSet::CompareBookmarks(const TBookmark& left, const TBookmark& right) {
    CheckBookmarkSize(left);
    CheckBookmarkSize(right);
    return CompareBookmarkData(left.empty() ? nullptr : left.data(), right.empty() ? nullptr : right.data());
}

}  // namespace db
