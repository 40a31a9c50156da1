// The table's error, with its file name in front.
#include "csvtable/csv_table_settings.h"

#include "csvtable/csv_errors.h"

namespace csvtable {

void CsvTableSettings::RaiseTableError(const std::string& message) const {
    throw ECsvDataSetError(fileName + ": " + message);
}

}  // namespace csvtable
