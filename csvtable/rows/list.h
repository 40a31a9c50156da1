#pragma once
// The row list: every row of an open table, in row order.
//
// Rows are kept compactly rather than as fixed-size records. A row read from
// a file costs four bytes: the number of its line (its line ordinal; with
// QuotedLineBreaks, of its record) within the file's text, which the list
// keeps. The line is found again from a
// checkpoint kept for every kCheckpointSpacing line ordinals, or, when rows
// are read in order, from the line read before it; its cells are found again
// by the same split (with the same separator and escape mode) as when it was
// loaded. Rows that editing made or replaced own a block holding their cell
// positions (with their changed marks) and their text. Copying a row into a
// record buffer gives exactly the record that was stored.
//
// The row numbers sit in blocks (rtl::BlockedSequence), so that inserting or
// deleting a row costs the same wherever it lies.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "csvtable/csv_row_record.h"
#include "rtl/blocked_sequence.h"
#include "rtl/text_buffer.h"

namespace csvtable {

class TCsvRows {
public:
    TCsvRows() = default;
    ~TCsvRows();
    TCsvRows(const TCsvRows&) = delete;
    TCsvRows& operator=(const TCsvRows&) = delete;

    int Count() const { return static_cast<int>(rows_.size()); }
    // Changes whenever a row is added or removed, or the list is cleared, and
    // never otherwise (a replaced row keeps its place): a walk over the rows
    // that finds another number knows that the rows moved under it.
    uint64_t Generation() const { return generation_; }

    // Keeps a text whose records then become rows (AppendFromText) until
    // EndText; its rows were split at separator with backslash escapes on or
    // off, and its records are its lines or (quotedLineBreaks) lines joined
    // where a line break lies inside quotes. Returns the text up to its
    // first NUL byte, where the text ends.
    std::string_view AdoptText(rtl::TextBuffer&& text, char separator, bool backslashEscapes,
                               bool quotedLineBreaks = false);
    // Appends an unchanged row read from a record of an adopted text. Line
    // ordinals count the text's records that do not begin with ">>" (empty
    // lines included; lines end at CR LF, a lone CR or a lone LF), as the
    // loader counts them, and rise from one call to the next.
    void AppendFromText(std::string_view line, int lineOrdinal);
    // What one part of an adopted text holds, its lines from firstOrdinal
    // on, found apart from the other parts (on another thread):
    // AppendTextParts appends the rows of the parts, in their order, just as
    // AppendFromText appends them one by one.
    struct TextPart {
        int32_t firstOrdinal = 0;
        int32_t lines = 0;  // the empty ones included
        // Rising: the lines that make no row.
        std::vector<int32_t> emptyOrdinals;
        int32_t rows = 0;
        // Of its first and its last row.
        size_t firstBegin = 0;
        int32_t firstRowOrdinal = -1;
        size_t lastEnd = 0;
        int32_t lastRowOrdinal = -1;
        // Between each of its rows and the next only a CR LF.
        bool rowsAdjoin = true;
        // The first row of each stretch of kCheckpointSpacing ordinals that
        // has a row in the part: where it begins, its ordinal.
        std::vector<std::pair<size_t, int32_t>> stretchStarts;
    };
    void AppendTextParts(std::string_view text, const std::vector<TextPart>& parts);
    // Whether a row read from text (its line's ordinal and where the line
    // begins) follows the row appended before it (its ordinal, where its line
    // ends) with only a CR LF between them, as in every file the table
    // writes: a save takes runs of such rows as one piece.
    static bool AdjoinsRowBefore(const char* text, int64_t ordinalBefore, size_t endBefore, int64_t ordinal,
                                 size_t begin) {
        return ordinal == ordinalBefore + 1 && begin == endBefore + 2 && text[endBefore] == '\r' &&
               text[endBefore + 1] == '\n';
    }
    // No more rows come from the text (the view AdoptText gave).
    void EndText(std::string_view text);
    // Forgets a text, once no row points into it.
    void DropText(std::string_view text);
    // Appends or inserts (index = Count() appends) a copy of the record.
    void Insert(int index, const TCsvRowRecord& record);
    void Append(const TCsvRowRecord& record) { Insert(Count(), record); }
    // Replaces the stored row by a copy of the record.
    void Replace(int index, const TCsvRowRecord& record);
    void Delete(int index);
    // Drops rows from count on.
    void Truncate(int count);
    void Clear();

    // Copies the row into the record: flags, positions, text. Raises
    // ECsvDataSetError "No database record" for an index outside the list.
    // True, with the record's text length and cell count in counted (when
    // given), where the copy knows them (a row as read: its text holds no
    // NUL, its scan ended with the end marker); CsvReadCells takes them
    // instead of counting. A bool, not an optional: a walk copies every row,
    // and an optional returned is stored in parts and loaded whole.
    bool CopyTo(int index, TCsvRowRecord& record, CsvRowCount* counted = nullptr) const;
    // The cells of the row where the list keeps it, with no copy into a
    // record (a search reads many rows and few of their cells): a row of its
    // own is viewed as it is stored; for a row as read, its cells up to
    // lastCell are found again into starts (kLargestRecordCells + 1 entries). Cells up
    // to lastCell read from the view as from the row's record; later ones
    // may be missing. Raises as CopyTo does.
    CsvRowView CellsOf(int index, int lastCell, uint16_t* starts) const;
    std::string_view Text(int index) const;
    bool RowChanged(int index) const;
    // The texts of the rows from index on that lie one after the other in a
    // text they were read from, each line ended by CR LF, as one piece: the
    // lines with the CR LF between them, just as they are saved. rows gets
    // how many rows the piece holds (at least one: a row that heads no such
    // run is its own text).
    std::string_view RunOfLines(int index, int& rows) const;

    // Lines between two checkpoints of a text.
    static constexpr int kCheckpointSpacing = 32;

private:
    // A row number: a line of an adopted text (the text's first number plus
    // the line ordinal), or with kOwnedBit the slot of an owned row.
    using RowNumber = uint32_t;
    static constexpr RowNumber kOwnedBit = 0x80000000u;

    struct OwnedRow;
    struct Checkpoint {
        size_t offset;    // where the line begins in the text
        int32_t ordinal;  // its line ordinal; -1: no row in this stretch
    };
    struct AdoptedText {
        rtl::TextBuffer text;
        size_t size;  // up to the first NUL byte
        char separator;
        bool backslashEscapes;
        bool quotedLineBreaks;
        RowNumber first;     // the number of line ordinal 0
        RowNumber ordinals;  // line ordinals handed out so far
        bool ended;          // EndText: no more rows come
        std::vector<Checkpoint> checkpoints;
        // Every row came from the line right after the previous row's line,
        // past a CR LF (as in every file the table writes): then rows with
        // consecutive numbers lie one after the other with only a CR LF
        // between them, which a save takes as one piece without looking at
        // the lines.
        bool rowsAdjoin = true;
        size_t lastEnd = 0;  // where the line of the row appended last ends
    };
    // A line of a text found for a row.
    struct FoundLine {
        const AdoptedText* text = nullptr;
        RowNumber number = 0;
        size_t begin = 0;
        size_t end = 0;
        size_t next = 0;  // where the line after it begins
    };

    RowNumber At(int index) const;
    const AdoptedText& TextOf(RowNumber number) const;
    // The line of a row read from a text where it follows the line found
    // last, with its cells found into starts (kLargestRecordCells + 1
    // entries) in the same look; null where FindLine must find it.
    const FoundLine* FindNextLineCells(RowNumber number, uint16_t* starts, int& columnCount) const;
    // The adopted text that holds the bytes at data.
    AdoptedText& TextHolding(const char* data);
    // The line of a row read from a text.
    const FoundLine& FindLine(RowNumber number) const;
    // The bytes from a found line's start that its text's buffer holds.
    static size_t ReadableFrom(const FoundLine& found);
    const OwnedRow& Owned(RowNumber number) const { return *owned_[number & ~kOwnedBit]; }
    RowNumber StoreOwned(const TCsvRowRecord& record);
    void FreeIfOwned(RowNumber number);

    rtl::BlockedSequence<RowNumber> rows_;
    std::vector<std::unique_ptr<AdoptedText>> texts_;
    std::vector<OwnedRow*> owned_;
    std::vector<uint32_t> freeSlots_;
    // The line found last: reading rows in order finds each line after it.
    mutable FoundLine lastFound_;
    uint64_t generation_ = 0;
};

}  // namespace csvtable
