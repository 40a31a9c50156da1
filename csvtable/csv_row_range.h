#pragma once
// The rows of an open table for a range-for, a thin layer over the cursor
// (MoveFirst, MoveNext, AtEnd):
//
//     csvtable::TCsvDataSet table("people.csv");
//     for (const auto& row : table.Rows())
//         std::printf("%s\n", row.Get<std::string>("NAME").value_or("-").c_str());
//
// The loop moves the table's cursor: its start makes the first row current
// (MoveFirst, which stores or drops a pending edit, as every move does), each
// step the next one. Breaking out leaves the cursor on the row the loop was
// at. The body may read the table, and change the current row's values with
// EditRow and PostRow; when it closes or reopens the table, adds or removes
// rows, leaves an edit or insert pending, or moves the cursor, the next read
// of the row or the next step raises ECsvDataSetError (an rtl::Exception)
// instead of reading a row that is gone. The table must outlive the loop.
// Starting the loop on a closed table raises db::EDatabaseError.
#include <cstddef>
#include <iterator>

#include "csvtable/csv_row.h"

namespace csvtable {

class TCustomCsvDataSet;

// Steps through the rows; equal to std::default_sentinel after the last.
class CsvRowIterator {
public:
    using iterator_concept = std::input_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = CsvRow;
    using difference_type = std::ptrdiff_t;
    using reference = CsvRow;

    CsvRowIterator() = default;
    // The row by value: a reference to it stays valid when the iterator is
    // gone (const CsvRow& first = *table.Rows().begin();).
    CsvRow operator*() const { return row_; }
    const CsvRow* operator->() const { return &row_; }
    // To the next row (the table's MoveNext); raises as a read of the row
    // does when the table no longer stands on it.
    CsvRowIterator& operator++();
    void operator++(int) { ++*this; }
    friend bool operator==(const CsvRowIterator& iterator, std::default_sentinel_t) { return iterator.atEnd_; }

private:
    friend class CsvRowRange;
    // On the table's first row (MoveFirst); at the end for an empty table.
    explicit CsvRowIterator(TCustomCsvDataSet& table);

    CsvRow row_;
    bool atEnd_ = true;
};

// What TCustomCsvDataSet::Rows() gives: begin() starts a walk from the first
// row; each call starts another.
class CsvRowRange {
public:
    CsvRowIterator begin() const { return CsvRowIterator(*table_); }
    std::default_sentinel_t end() const { return {}; }

private:
    friend class TCustomCsvDataSet;
    explicit CsvRowRange(TCustomCsvDataSet& table) : table_(&table) {}

    TCustomCsvDataSet* table_;
};

}  // namespace csvtable
