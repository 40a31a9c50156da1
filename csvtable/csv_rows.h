#pragma once
// The row list: every row of an open table, in row order.
//
// Rows are kept compactly rather than as fixed-size records: a row read from
// a file costs 16 bytes beside its text, which stays in the file's text that
// the list keeps, and its cells are found again when it is copied into a
// record buffer, by the same split (and with the same separator and escape
// mode) as when it was loaded. Rows that editing made or replaced own a block
// holding their cell positions (with their changed marks) and their text.
// Copying a row into a record buffer gives exactly the record that was stored.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "csvtable/csv_row_record.h"
#include "rtl/chunked_vector.h"
#include "rtl/text_buffer.h"

namespace csvtable {

class TCsvRows {
public:
    TCsvRows() = default;
    ~TCsvRows();
    TCsvRows(const TCsvRows&) = delete;
    TCsvRows& operator=(const TCsvRows&) = delete;

    int Count() const { return static_cast<int>(rows_.size()); }

    // Keeps a text whose lines then become rows (AppendFromText); its rows
    // were split at separator with backslash escapes on or off.
    std::string_view AdoptText(rtl::TextBuffer&& text, char separator, bool backslashEscapes);
    // Appends an unchanged row read from a line of the text adopted last.
    void AppendFromText(std::string_view line, int lineOrdinal);
    // Appends or inserts (index = Count() appends) a copy of the record.
    void Insert(int index, const TCsvRowRecord& record);
    void Append(const TCsvRowRecord& record) { Insert(Count(), record); }
    // Replaces the stored row by a copy of the record.
    void Replace(int index, const TCsvRowRecord& record);
    void Delete(int index);
    // Drops rows from count on.
    void Truncate(int count);
    // Forgets the text adopted last, once no row points into it.
    void DropLastText();
    void Clear();

    // Copies the row into the record: flags, positions, text. Raises
    // ECsvDataSetError "No database record" for an index outside the list.
    void CopyTo(int index, TCsvRowRecord& record) const;
    std::string_view Text(int index) const;
    bool RowChanged(int index) const;

private:
    struct Row {
        // The line within an adopted text, or the text of the row's own block.
        const char* text;
        int32_t lineOrdinal;
        uint16_t length;
        // Rows with their own block: the column count (the block's first
        // byte holds the number of cells).
        uint8_t columnCount;
        uint8_t flags;
    };
    static_assert(sizeof(Row) == 16);
    static constexpr uint8_t kChanged = 1;
    static constexpr uint8_t kOwnsBlock = 2;

    struct AdoptedText {
        rtl::TextBuffer text;
        char separator;
        bool backslashEscapes;
    };

    const Row& At(int index) const;
    Row MakeOwnedRow(const TCsvRowRecord& record) const;
    static void FreeRow(Row& row);
    const AdoptedText& TextHolding(const char* line) const;

    // Chunked storage grows without moving what it holds: loading a large
    // file never copies the rows read so far.
    rtl::ChunkedVector<Row> rows_;
    std::vector<std::unique_ptr<AdoptedText>> texts_;
};

}  // namespace csvtable
