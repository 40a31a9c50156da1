// Column definitions: every type character, sizes, the definition line in
// the file, definitions taken from the file, keys. Part of docs/engine.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "csvtable/csvtable.h"

namespace {

std::string FirstLineOf(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::string line;
    std::getline(file, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void PrintDefinitions(const csvtable::TCsvDataSet& table) {
    for (int i = 0; i < table.Columns().Count(); ++i) {
        const csvtable::TCsvColumnRecord& column = table.Columns()[i];
        std::printf("  %-6s %-8s size %d%s\n", column.FieldDef->Name().c_str(),
                    db::FieldTypeName(column.FieldDef->DataType()), column.FieldDef->Size(),
                    column.IsKey ? ", key" : "");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "definitions-demo";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    std::filesystem::remove("items.csv");

    try {
        // Every type character. With ExtendedHeaderInfo the file's first
        // line is this definition itself, so the file carries its types.
        csvtable::TCsvDataSet items;
        items.SetFileName("items.csv");
        items.SetCsvFieldDef("ID:%,NAME:$20,PRICE:&,SOLD:!,ADDED:@,STAMP:#,LOCAL:-,NOTE,CODE;$4,MEMO:Wide");
        items.SetExtendedHeaderInfo(true);
        items.SetCsvKeyDef("ID");
        items.OpenTable();
        std::printf("columns:\n");
        PrintDefinitions(items);
        items.AppendRow();
        items.FieldByName<db::TIntegerField>("ID").SetAsInteger(1);
        items.FieldByName("NAME").SetFieldAsString("pen");
        items.PostRow();
        items.CloseTable();
        std::printf("first line: %s\n", FirstLineOf("items.csv").c_str());

        // An empty CsvFieldDef takes the definition from that line.
        csvtable::TCsvDataSet again;
        again.SetFileName("items.csv");
        again.SetExtendedHeaderInfo(true);
        again.OpenTable();
        std::printf("read back: CsvFieldDef %s, %d row\n", again.CsvFieldDef().c_str(), again.RecordCount());
        again.CloseTable();

        // Unique keys: a posted row may not take the key of another row.
        items.SetCsvUniqueKeys(true);
        items.OpenTable();
        items.InsertRow();
        items.FieldByName<db::TIntegerField>("ID").SetAsInteger(1);
        try {
            items.PostRow();
        } catch (const csvtable::ECsvKeyError& error) {
            std::printf("ECsvKeyError \"%s\"\n", error.what());
            items.CancelRow();
        }
        items.CloseTable();

        // A digit is no type character: the definition is refused at open.
        csvtable::TCsvDataSet wrong;
        wrong.SetFileName("wrong.csv");
        wrong.SetCsvFieldDef("NAME:20");
        try {
            wrong.OpenTable();
        } catch (const csvtable::ECsvDataSetError& error) {
            std::printf("ECsvDataSetError \"%s\"\n", error.what());
        }
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "column_definitions: %s\n", error.what());
        return 1;
    }
    return 0;
}
