#pragma once
// What the table is made of, apart from the framework: its settings, where
// its columns lie, its rows and, while it opens, the file's text. Only the
// engine's own sources include this.
#include <cstdint>
#include <optional>
#include <vector>

#include "csvtable/columns/layout.h"
#include "csvtable/csv_custom_dataset.h"
#include "csvtable/csv_table_settings.h"
#include "csvtable/rows/list.h"
#include "csvtable/rows/read_cells.h"
#include "csvtable/rows/view_texts.h"
#include "rtl/text_buffer.h"

namespace csvtable {

class CsvValueCodec;

struct TCustomCsvDataSet::RowTextPlan {
    const db::TField* field = nullptr;  // null: read the full way
    // Its column: column records stay where they are while the table
    // lives, and the plan is made again after an open.
    const TCsvColumnRecord* column = nullptr;
    // A typed field's codec; null for a text field.
    const CsvValueCodec* codec = nullptr;
};

struct TCustomCsvDataSet::Parts {
    CsvTableSettings settings;
    CsvColumnLayout layout{settings};
    TCsvRows rows;
    // Read once per open; taken over by the rows as they load.
    std::optional<rtl::TextBuffer> fileLines;
    // What views of the current row's cells were read from, where not the row.
    CsvRowScratch rowScratch;
    // How the current row's cells read and where they lie, found once for
    // all its reads; its record changes also tell when the row's cells must
    // be counted again.
    CsvRowCells rowCells;
    CsvReadCells readCells;
    // Where the row's cells were last found: the record changes and the
    // cursor changes then, and whether the row could be read without the
    // framework (browsing, no handler of reads, a header matched). Finds
    // counts the finds.
    uint64_t cellsFoundAtRecordChanges = 0;
    uint64_t cellsFoundAtCursorChanges = 0;
    bool cellsReadable = false;
    uint64_t cellFinds = 0;
    // The value texts made for cells that are not their value where they
    // lie (quotes, blanks), by the field's place in Fields(), each made at
    // the find of madeAtFind: made once for all the reads of a row.
    std::vector<CsvRowCells::Text> madeTexts;
    std::vector<uint64_t> madeAtFind;
    // The find at which the texts of all the fields were made.
    uint64_t allMadeAtFind = 0;
    // Per field, by its place in Fields(): whether its value is read from
    // the row's cells (a data field that a column reads, of text type or of
    // a type with a codec), and how it reads; planned again when the rows'
    // generation changes or the header is matched again.
    std::vector<RowTextPlan> rowTextPlan;
    uint64_t rowTextPlanGeneration = ~uint64_t{0};
    uint64_t rowTextPlanMatches = ~uint64_t{0};
    // The place in Fields() of the first field of each field number; -1: none.
    std::vector<int> placeByFieldNo;
};

}  // namespace csvtable
