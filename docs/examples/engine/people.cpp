// Reads a CSV file whose first line names its columns, without declaring
// any: open it, walk its rows, read a cell by its column's name. A cell in
// quotes may span lines, as spreadsheets write a cell typed with Alt+Enter.
// The quickstart of docs/engine.md; run it in the folder of people.csv.
#include <cstdio>
#include <string>

#include "csvtable/csvtable.h"

int main() try {
    csvtable::TCsvDataSet people("people.csv", {.quotedLineBreaks = true});
    for (const auto& row : people.Rows())
        std::printf("%s lives in %s. %s\n", row.Get<std::string>("Full name").value_or("?").c_str(),
                    row.Get<std::string>("City").value_or("a city not given").c_str(),
                    row.Get<std::string>("Note").value_or("No note.").c_str());
} catch (const rtl::Exception& error) {
    // Every error of the engine is an rtl::Exception.
    std::fprintf(stderr, "people: %s\n", error.what());
    return 1;
}
