// The file: the header matched by name, quoting and blanks, special and
// empty lines, the byte order mark, other separators, line breaks in
// values. Part of docs/engine.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "csvtable/csvtable.h"

namespace {

void WriteFile(const char* path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The file's bytes, with the byte order mark shown as <BOM> and every
// line's CR LF as a line end.
std::string FileText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text.starts_with("\xEF\xBB\xBF")) text.replace(0, 3, "<BOM>");
    std::erase(text, '\r');
    return text;
}

void PrintRows(csvtable::TCsvDataSet& table) {
    for (table.MoveFirst(); !table.AtEnd(); table.MoveNext()) {
        std::string line;
        for (int i = 0; i < table.FieldCount(); ++i) {
            line += '[';
            line += table.Fields(i).FieldAsString();
            line += ']';
        }
        std::printf("  %s\n", line.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "file-rules-demo";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);

    try {
        // A byte order mark, then the header: the columns by name, in any
        // order and letter case.
        WriteFile("people.csv",
                  "\xEF\xBB\xBF"
                  "city, Name ,Note\r\n"
                  ">> a special line: no row\r\n"
                  "  Oslo ,Ann\r\n"
                  "\r\n"
                  "\"Rome, Italy\",\" Bob \",\n"
                  "\"Lima\"\"s\",Cy \"the\" third\n");
        csvtable::TCsvDataSet people;
        people.SetFileName("people.csv");
        people.SetCsvFieldDef("NAME,CITY,NOTE");
        people.OnSpecialData = [](csvtable::TCustomCsvDataSet&, int line, const std::string& text) {
            std::printf("special line %d: %s\n", line, text.c_str());
        };
        people.OpenTable();
        std::printf("header row: %s; byte order mark: %s\n", people.HeaderRow().c_str(),
                    people.ByteOrderMark() ? "yes" : "no");
        PrintRows(people);

        people.AppendRow();
        people.FieldByName("NAME").SetFieldAsString(" Dee, \"D\" ");  // quoted as it must be
        people.FieldByName("CITY").SetFieldAsString("Kyiv");
        people.PostRow();
        try {
            people.EditRow();
            people.FieldByName("NOTE").SetFieldAsString("two\nlines");
        } catch (const csvtable::ECsvDataSetError& error) {
            std::printf("refused: %s\n", error.what());
            people.CancelRow();
        }
        people.CloseTable();
        std::printf("people.csv:\n%s", FileText("people.csv").c_str());

        // Backslash mode: a line break is stored as \n inside quotes.
        csvtable::TCsvDataSet notes;
        notes.SetFileName("notes.csv");
        notes.SetCsvFieldDef("ID:%;TEXT");
        notes.SetSeparator(';');
        notes.SetEnquoteBackslash(true);
        notes.OpenTable();
        notes.AppendRow();
        notes.FieldByName<db::TIntegerField>("ID").SetAsInteger(1);
        notes.FieldByName("TEXT").SetFieldAsString("two\nlines; C:\\temp");
        notes.PostRow();
        notes.CloseTable();
        std::printf("notes.csv:\n%s", FileText("notes.csv").c_str());
        notes.OpenTable();
        std::printf("read back: %s\n", notes.FieldByName("TEXT").FieldAsString().c_str());
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "file_rules: %s\n", error.what());
        return 1;
    }
    return 0;
}
