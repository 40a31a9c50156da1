#pragma once
// The row list: every row of an open table, in row order.
//
// Rows are kept compactly rather than as fixed-size records: a row costs its
// text and its cell positions, not the 2 KB a record buffer takes. Rows read
// from a file point into the file's text, which the list keeps; rows that
// editing made or replaced own a block of their own. Copying a row into a
// record buffer and back gives exactly the record that was stored.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "csvtable/csv_row_record.h"

namespace csvtable {

class TCsvRows {
public:
    TCsvRows() = default;
    ~TCsvRows();
    TCsvRows(const TCsvRows&) = delete;
    TCsvRows& operator=(const TCsvRows&) = delete;

    int Count() const { return static_cast<int>(rows_.size()); }
    void Reserve(size_t rows) { rows_.reserve(rows); }

    // Keeps a text whose bytes rows may then point into (AppendFromText).
    std::string_view AdoptText(std::string&& text);
    // Appends a row split into record whose text lies in adopted text.
    void AppendFromText(const TCsvRowRecord& record, std::string_view textInAdopted);
    // Appends or inserts (index = Count() appends) a copy of the record.
    void Insert(int index, const TCsvRowRecord& record);
    void Append(const TCsvRowRecord& record) { Insert(Count(), record); }
    // Replaces the stored row by a copy of the record.
    void Replace(int index, const TCsvRowRecord& record);
    void Delete(int index);
    // Drops rows from index on.
    void Truncate(int count);
    void Clear();

    // Copies the row into the record: flags, positions, text. Raises
    // ECsvDataSetError "No database record" for an index outside the list.
    void CopyTo(int index, TCsvRowRecord& record) const;
    // The row's cells without copying it; same error as CopyTo.
    TCsvRowView View(int index) const;
    std::string_view Text(int index) const;
    bool RowChanged(int index) const;

private:
    struct Row {
        const char* text;
        // Start positions up to and including the end marker.
        const uint16_t* starts;
        uint16_t length;
        uint8_t cells;
        uint8_t columnCount;
        uint8_t flags;
        int32_t lineOrdinal;
    };
    static constexpr uint8_t kChanged = 1;
    static constexpr uint8_t kOwnsBlock = 2;

    const Row& At(int index) const;
    Row MakeOwnedRow(const TCsvRowRecord& record) const;
    static void FreeRow(Row& row);
    uint16_t* AllocateStarts(size_t count);

    std::vector<Row> rows_;
    std::vector<std::unique_ptr<std::string>> texts_;
    std::vector<std::unique_ptr<uint16_t[]>> startChunks_;
    size_t startChunkUsed_ = 0;
    size_t startChunkSize_ = 0;
};

}  // namespace csvtable
