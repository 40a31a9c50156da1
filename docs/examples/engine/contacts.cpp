// A small contacts table: made, filled and saved; read again, searched,
// changed and saved again. The quickstart of docs/engine.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "csvtable/csvtable.h"

namespace {

// Every row, its fields in column order.
void PrintRows(csvtable::TCsvDataSet& table) {
    for (table.MoveFirst(); !table.AtEnd(); table.MoveNext()) {
        std::string line;
        for (int i = 0; i < table.FieldCount(); ++i) {
            line += i > 0 ? " | " : "  ";
            line += table.Fields(i).FieldAsString();
        }
        std::printf("%s\n", line.c_str());
    }
}

void PrintFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::erase(text, '\r');  // the table ends its lines with CR LF
    std::printf("%s", text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Work in the folder given, or in one of the system's temporary folder.
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "contacts-demo";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    std::filesystem::remove("contacts.csv");

    try {
        csvtable::TCsvDataSet contacts;
        contacts.SetFileName("contacts.csv");
        // A text of at most 40 bytes, an integer, a date and time as text.
        contacts.SetCsvFieldDef("NAME:$40,AGE:%,BIRTHDAY:@");

        contacts.OpenTable();  // there is no file yet: an empty table
        const struct {
            const char* name;
            int age;
            const char* birthday;
        } people[] = {{"Ann Archer", 41, "1984-03-01"}, {"Bob Baker", 35, "1990-07-15"}, {"Cy Carter", 28, ""}};
        for (const auto& person : people) {
            contacts.AppendRow();
            contacts.FieldByName("NAME").SetFieldAsString(person.name);
            contacts.FieldByName<db::TIntegerField>("AGE").SetAsInteger(person.age);
            contacts.FieldByName("BIRTHDAY").SetFieldAsString(person.birthday);  // empty: no value
            contacts.PostRow();
        }
        contacts.CloseTable();  // something changed: the file is written
        std::printf("contacts.csv as written:\n");
        PrintFile("contacts.csv");

        contacts.OpenTable();
        std::printf("\n%d rows read back\n", contacts.RecordCount());
        if (contacts.Locate("NAME", "Bob Baker")) {
            db::TIntegerField& age = contacts.FieldByName<db::TIntegerField>("AGE");
            contacts.EditRow();
            age.SetAsInteger(age.AsInteger() + 1);
            contacts.PostRow();
        }
        // Letter case ignored, and the name only has to begin with the text.
        if (contacts.Locate("NAME", "cy", {.CaseInsensitiveMatch = true, .PrefixMatch = true})) contacts.DeleteRow();
        PrintRows(contacts);
        contacts.CloseTable();  // writes the changes

        std::printf("\ncontacts.csv after the changes:\n");
        PrintFile("contacts.csv");
    } catch (const rtl::Exception& error) {
        // Every error of the engine is an rtl::Exception.
        std::fprintf(stderr, "contacts: %s\n", error.what());
        return 1;
    }
    return 0;
}
