// Counting a record's cells once for all the reads of its row.
#include "csvtable/rows/read_cells.h"

#include <cstring>

namespace csvtable {

void CsvReadCells::Count(const TCsvRowRecord& record, uint64_t epoch) {
    // The text ends at its first NUL byte, as the last cell's read measures it.
    Take(record, CsvRowCount{static_cast<int>(std::strlen(record.RowText)), CellCountOf(record)}, epoch);
}

}  // namespace csvtable
