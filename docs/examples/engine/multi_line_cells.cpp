// Cells of several lines, as a spreadsheet writes a cell with Alt+Enter:
// QuotedLineBreaks reads a line break inside quotes as part of the cell,
// writes such values back the same way, and names the line where a quote
// was left open. Part of docs/engine.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "csvtable/csvtable.h"

namespace {

void WriteFile(const char* path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A text with its line breaks shown as \r and \n.
std::string Shown(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else {
            shown += c;
        }
    }
    return shown;
}

// A file's lines as an editor numbers them, each with the line break that
// ends it shown.
void PrintLines(const std::string& text) {
    int number = 1;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        const bool crLf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        std::printf("  %d %s%s\n", number++, line.c_str(), crLf ? "\\r\\n" : text[i] == '\r' ? "\\r" : "\\n");
        if (crLf) ++i;
        line.clear();
    }
}

void PrintRows(csvtable::TCsvDataSet& table) {
    for (table.MoveFirst(); !table.AtEnd(); table.MoveNext()) {
        std::printf("  [%s] [%s]\n", Shown(table.FieldByName("TASK").FieldAsString()).c_str(),
                    Shown(table.FieldByName("NOTE").FieldAsString()).c_str());
    }
}

void Open(csvtable::TCsvDataSet& table, bool quotedLineBreaks) {
    table.SetFileName("tasks.csv");
    table.SetCsvFieldDef("TASK,NOTE:$200");
    table.SetQuotedLineBreaks(quotedLineBreaks);
    table.OpenTable();
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "multi-line-demo";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);

    // Rows end with CR LF, the lines of a cell with LF, as spreadsheets save them.
    WriteFile("tasks.csv",
              "TASK,NOTE\r\n"
              "Order parts,\"Call the supplier\nask for \"\"express\"\"\"\r\n"
              "Ship,\"\"\r\n");
    try {
        csvtable::TCsvDataSet tasks;
        std::printf("QuotedLineBreaks off, one row a line:\n");
        Open(tasks, false);
        PrintRows(tasks);
        tasks.CloseTable();

        std::printf("QuotedLineBreaks on:\n");
        Open(tasks, true);
        PrintRows(tasks);
        tasks.AppendRow();
        tasks.FieldByName("TASK").SetFieldAsString("Invoice");
        tasks.FieldByName("NOTE").SetFieldAsString("two\r\nlines");
        tasks.PostRow();
        tasks.CloseTable();

        std::ifstream file("tasks.csv", std::ios::binary);
        const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::printf("tasks.csv as saved, line by line:\n");
        PrintLines(saved);
        Open(tasks, true);
        tasks.MoveLast();
        std::printf("read again: %d rows, the last note [%s]\n", tasks.RecordCount(),
                    Shown(tasks.FieldByName("NOTE").FieldAsString()).c_str());
        tasks.CloseTable();
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "multi_line_cells: %s\n", error.what());
        return 1;
    }

    // A quote that is never closed would take the rest of the file into its
    // cell: the open fails and names the line where that cell begins.
    WriteFile("tasks.csv",
              "TASK,NOTE\r\n"
              "Order parts,\"Call the supplier\r\n"
              "Ship,\r\n"
              "Invoice,\"done\"\r\n");
    csvtable::TCsvDataSet tasks;
    try {
        Open(tasks, true);
    } catch (const csvtable::ECsvDataSetError& error) {
        std::printf("%s\n  (line %d)\n", error.what(), error.Line());
    }
    return 0;
}
