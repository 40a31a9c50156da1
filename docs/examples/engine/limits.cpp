// The limits of the format and of a field, and what happens at each. Part of
// docs/engine.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "csvtable/csvtable.h"

namespace {

// Each probe overwrites the same limits.csv and opens a table over it, so a probe depends only on
// its own text and definition. TryOpen catches the engine's errors itself, so a refused open
// prints its message and the next probe still runs. The later blocks reuse the file for raised
// limits and for values set through a field, where an uncaught engine error ends the run with 1.
void WriteFile(const char* path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Opens a table with the definition over the file's text; prints how many
// rows it holds and the first row's NAME, or the error.
void TryOpen(const char* what, const std::string& definition, const std::string& text) {
    // The stream is a temporary that closes at the end of its statement, so the whole text is in
    // the file before the table opens it.
    WriteFile("limits.csv", text);
    csvtable::TCsvDataSet table;
    table.SetFileName("limits.csv");
    table.SetCsvFieldDef(definition);
    try {
        table.OpenTable();
        std::printf("%-22s %d row(s), NAME %zu bytes\n", what, table.RecordCount(),
                    table.FieldByName("NAME").FieldAsString().size());
    } catch (const rtl::Exception& error) {
        std::printf("%-22s %s\n", what, error.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "limits-demo";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);

    const std::string header = "NAME\r\n";
    // The stated length leaves out the CR LF; the wide column keeps the field's size from being
    // what is tested.
    TryOpen("a line of 2046 bytes:", "NAME:$2047", header + std::string(2046, 'x') + "\r\n");
    TryOpen("a line of 2047 bytes:", "NAME:$2047", header + std::string(2047, 'x') + "\r\n");
    TryOpen("a text column of 2048:", "NAME:$2048", header + "short\r\n");
    // One cell to start and 79 more from the loop make 80.
    std::string cells80 = "x";
    for (int i = 1; i < 80; ++i) cells80 += ",x";
    TryOpen("80 cells:", "NAME", header + cells80 + "\r\n");
    TryOpen("81 cells:", "NAME", header + cells80 + ",x\r\n");
    std::string columns80 = "NAME";
    for (int i = 1; i < 80; ++i) {
        columns80 += ",C";
        columns80 += std::to_string(i);
    }
    // Here the definition has 80 columns, NAME and C1 to C79, while the file has only a NAME
    // header and no row.
    TryOpen("80 columns defined:", columns80, header);
    TryOpen("a value of 100 bytes:", "NAME", header + std::string(100, 'x') + "\r\n");

    try {
        // A 3,000-byte cell among 100 columns: past both defaults, inside
        // limits raised for the file.
        std::string wideHeader = "NAME";
        // The row comes to 3000 + 99 * 2 = 3198 bytes in 100 cells, under the 8000 and 200 set
        // below.
        std::string wideRow(3000, 'z');
        for (int i = 1; i < 100; ++i) {
            wideHeader += ",C";
            wideHeader += std::to_string(i);
            wideRow += ",c";
        }
        WriteFile("limits.csv", wideHeader + "\r\n" + wideRow + "\r\n");
        try {
            csvtable::TCsvDataSet table("limits.csv");
        } catch (const rtl::Exception& error) {
            std::printf("%-22s %s\n", "defaults, 100 columns:", error.what());
        }
        csvtable::TCsvDataSet wide("limits.csv", {.maxRecordLength = 8000, .maxRecordCells = 200});
        std::printf("%-22s %d columns, NAME %zu bytes (a column of %d)\n", "raised limits:", wide.FieldCount(),
                    wide.FieldByName("NAME").FieldAsString().size(), wide.FieldByName("NAME").Size());
        wide.CloseTable();

        WriteFile("limits.csv", header + "x\r\n");
        csvtable::TCsvDataSet table;
        table.SetFileName("limits.csv");
        table.SetCsvFieldDef("NAME:$2047");
        table.OpenTable();
        table.EditRow();
        table.FieldByName("NAME").SetFieldAsString(std::string(2000, 'y'));
        std::printf("a value of 2000 bytes: stored\n");
        try {
            // This value would just fill the declared 2047, and alone makes a line as long as the
            // second probe's.
            table.FieldByName("NAME").SetFieldAsString(std::string(2047, 'y'));
        } catch (const csvtable::ECsvDataSetError& error) {
            std::printf("a value of 2047 bytes: %s\n", error.what());
        }
        // The catch above doesn't cancel the row, so this post ends the edit begun before both
        // values.
        table.PostRow();
        table.CloseTable();
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "limits: %s\n", error.what());
        return 1;
    }
    return 0;
}
