#pragma once
// What the table is made of, apart from the framework: its settings, where
// its columns lie, its rows and, while it opens, the file's text. Only the
// engine's own sources include this.
#include <optional>

#include "csvtable/columns/layout.h"
#include "csvtable/csv_custom_dataset.h"
#include "csvtable/csv_table_settings.h"
#include "csvtable/rows/list.h"
#include "csvtable/rows/view_texts.h"
#include "rtl/text_buffer.h"

namespace csvtable {

struct TCustomCsvDataSet::Parts {
    CsvTableSettings settings;
    CsvColumnLayout layout{settings};
    TCsvRows rows;
    // Read once per open; taken over by the rows as they load.
    std::optional<rtl::TextBuffer> fileLines;
    // What views of the current row's cells were read from, where not the row.
    CsvRowScratch rowScratch;
};

}  // namespace csvtable
