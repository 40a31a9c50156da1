// Uses the installed table engine: writes a table with a typed column and a
// value that needs quoting, reads it back with a second table through the
// cursor and with a third, opened in one statement, through the rows loop,
// and says what differs. Exit code 0 when everything read back.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "csvtable/csv_dataset.h"
#include "db/integer_field.h"

namespace {

int failures = 0;

void Expect(bool holds, const std::string& what) {
    if (holds) return;
    std::fprintf(stderr, "csvtable_consumer: %s\n", what.c_str());
    ++failures;
}

void Define(csvtable::TCsvDataSet& table, const std::string& path) {
    table.SetFileName(path);
    table.SetCsvFieldDef("NAME,COUNT:%");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: csvtable_consumer FILE\n");
        return 2;
    }
    const std::string path = argv[1];
    std::filesystem::remove(path);
    try {
        csvtable::TCsvDataSet writer;
        Define(writer, path);
        writer.OpenTable();
        writer.AppendRow();
        writer.FieldByName("NAME").SetFieldAsString("  comma, quote \" and blanks  ");
        dynamic_cast<db::TIntegerField&>(writer.FieldByName("COUNT")).SetAsInteger(-42);
        writer.PostRow();
        writer.CloseTable();

        csvtable::TCsvDataSet reader;
        Define(reader, path);
        reader.OpenTable();
        Expect(reader.RecordCount() == 1, "the table holds " + std::to_string(reader.RecordCount()) + " rows");
        Expect(reader.FieldByName("NAME").FieldAsString() == "  comma, quote \" and blanks  ",
               "NAME reads back as [" + reader.FieldByName("NAME").FieldAsString() + "]");
        Expect(reader.FieldByName("COUNT").FieldAsString() == "-42",
               "COUNT reads back as [" + reader.FieldByName("COUNT").FieldAsString() + "]");
        reader.CloseTable();

        int rows = 0;
        csvtable::TCsvDataSet looped(path, {.fieldDef = "NAME,COUNT:%", .readOnly = true});
        for (const auto& row : looped.Rows()) {
            ++rows;
            Expect(row.Get<std::string>("NAME") == "  comma, quote \" and blanks  ", "NAME reads back otherwise");
            Expect(row.Get<std::int32_t>("COUNT") == std::optional<std::int32_t>(-42), "COUNT reads back otherwise");
        }
        Expect(rows == 1, "the loop went through " + std::to_string(rows) + " rows");
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "csvtable_consumer: %s\n", error.Message().c_str());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
