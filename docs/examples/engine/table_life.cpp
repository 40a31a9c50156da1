// The life of a table: open, new rows, editing, posting and cancelling,
// deleting, closing and saving, and what a field object kept across a close
// and an open serves. Part of docs/engine.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "csvtable/csvtable.h"

namespace {

std::string FileText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::erase(text, '\r');
    return text;
}

void PrintRows(const char* title, csvtable::TCsvDataSet& table) {
    std::string rows;
    for (table.MoveFirst(); !table.AtEnd(); table.MoveNext()) {
        rows += ' ';
        rows += std::to_string(table.RowNumber());
        rows += ':';
        rows += table.FieldByName("CITY").FieldAsString();
    }
    std::printf("%-26s%s\n", title, rows.c_str());
}

void SetCity(csvtable::TCsvDataSet& table, const char* city) { table.FieldByName("CITY").SetFieldAsString(city); }

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "table-life-demo";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    std::filesystem::remove("cities.csv");

    try {
        csvtable::TCsvDataSet cities;
        cities.SetFileName("cities.csv");
        cities.SetCsvFieldDef("CITY,COUNTRY");
        cities.OpenTable();  // makes one field per column
        cities.AppendRow();  // a new row after the last
        SetCity(cities, "Oslo");
        cities.PostRow();
        cities.AppendRow();
        SetCity(cities, "Rome");
        cities.PostRow();
        cities.MoveFirst();
        cities.InsertRow();  // a new row in front of the current one
        SetCity(cities, "Lima");
        cities.PostRow();
        PrintRows("append, append, insert:", cities);

        cities.Locate("CITY", "Oslo");
        cities.EditRow();
        SetCity(cities, "Bern");
        cities.CancelRow();  // the row stays as it was
        PrintRows("edit, cancel:", cities);

        cities.Locate("CITY", "Oslo");
        cities.EditRow();
        SetCity(cities, "Bern");
        cities.FieldByName("COUNTRY").SetFieldAsString("CH");
        cities.MoveNext();  // leaving a changed row posts it
        cities.AppendRow();
        cities.MoveFirst();  // leaving a new row that got no value drops it
        PrintRows("edit, move; append, move:", cities);

        cities.Locate("CITY", "Lima");
        cities.DeleteRow();  // the next row becomes the current one
        std::printf("after the delete the current row is %s\n", cities.FieldByName("CITY").FieldAsString().c_str());
        PrintRows("delete:", cities);
        db::TField& city = cities.FieldByName("CITY");  // kept across the closes and opens below

        std::printf("changed: %s\n", cities.Changed() ? "yes" : "no");
        cities.CloseTable();  // Changed is set: the file is written; no field is listed
        std::printf("after the close: changed %s, %d fields, the kept CITY %s\n", cities.Changed() ? "yes" : "no",
                    cities.FieldCount(), city.IsNull() ? "reads no value" : "reads a value");
        std::printf("cities.csv:\n%s", FileText("cities.csv").c_str());

        {
            csvtable::TCsvDataSet more;
            more.SetFileName("cities.csv");
            more.SetCsvFieldDef("CITY,COUNTRY");
            // Fields declared by the program live as long as it keeps them;
            // once one is declared, the table makes none of its own.
            db::TStringField city(40);
            city.SetFieldName("CITY");
            city.SetDataSet(&more);
            more.OpenTable();
            more.AppendRow();
            city.SetFieldAsString("Kyiv");
            more.PostRow();
            std::printf("declared fields: %d, COUNTRY %s\n", more.FieldCount(),
                        more.FindField("COUNTRY") ? "found" : "not found");
            // The table is destroyed while open: it closes itself and saves.
            // An error of that save would be lost: close tables yourself.
        }
        std::printf("after the destructor:\n%s", FileText("cities.csv").c_str());

        cities.SetReadOnly(true);
        cities.OpenTable();  // the kept field serves the CITY column again
        std::printf("the kept CITY after the open: %s\n", city.FieldAsString().c_str());
        try {
            cities.EditRow();
        } catch (const db::EDatabaseError& error) {
            std::printf("read-only: %s\n", error.what());
        }
        cities.CloseTable();
        cities.SetCsvFieldDef("CITY:%,COUNTRY");  // CITY is an integer column now
        cities.OpenTable();
        try {
            (void)city.FieldAsString();
        } catch (const db::EDatabaseError& error) {
            std::printf("the kept CITY: %s\n", error.what());
        }
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "table_life: %s\n", error.what());
        return 1;
    }
    return 0;
}
