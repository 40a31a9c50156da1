// openwalk FILE FIELDDEF: opens a table over FILE with that column
// definition and default settings, walks every row reading every field's
// text through the field objects, and prints rows=N bytes=M (M: the total
// length of the texts read).
#include <cstdio>
#include <exception>

#include "csvtable/csv_dataset.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: openwalk FILE FIELDDEF\n");
        return 2;
    }
    try {
        csvtable::TCsvDataSet table;
        table.SetFileName(argv[1]);
        table.SetCsvFieldDef(argv[2]);
        table.OpenTable();
        long long rows = 0;
        long long bytes = 0;
        const int fieldCount = table.FieldCount();
        for (table.MoveFirst(); !table.AtEnd(); table.MoveNext()) {
            for (int i = 0; i < fieldCount; ++i) bytes += static_cast<long long>(table.Fields(i).FieldAsString().size());
            ++rows;
        }
        table.CloseTable();
        std::printf("rows=%lld bytes=%lld\n", rows, bytes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "openwalk: %s\n", error.what());
        return 1;
    }
    return 0;
}
