// Typed columns: what their cells read as, what reads as null, and what a
// written value puts into the file. Part of docs/engine.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "csvtable/csvtable.h"

namespace {

void WriteFile(const char* path, const char* text) { std::ofstream(path, std::ios::binary) << text; }

std::string FileText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::erase(text, '\r');
    return text;
}

// The current row: each field's text; (null) for an empty cell, (no value)
// for a cell that does not convert to the column's type.
void PrintRow(csvtable::TCsvDataSet& table) {
    std::string line;
    for (int i = 0; i < table.FieldCount(); ++i) {
        const db::TField& field = table.Fields(i);
        const std::string text = field.FieldAsString();
        line += std::string(i > 0 ? ", " : "  ") + field.FieldName() + "=" +
                (field.IsNull() ? "(null)"
                 : text.empty() ? "(no value)"
                                : text);
    }
    std::printf("%s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "typed-values-demo";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);

    // A file written by hand: every cell is text until a column's type reads it.
    WriteFile("stock.csv",
              "ITEM,COUNT,PRICE,IN_STOCK,ADDED,STAMP\r\n"
              "pen,12,1.5,1,2024-05-06 07:08:09,6638A0C9\r\n"
              "ink, 7 ,2,-1,2024/05/06,0\r\n"
              "nib,twelve,1.5.0,True,06.05.2024,xyz\r\n"
              "cap,,,,,\r\n");
    try {
        csvtable::TCsvDataSet stock;
        stock.SetFileName("stock.csv");
        stock.SetCsvFieldDef("ITEM,COUNT:%,PRICE:&,IN_STOCK:!,ADDED:@,STAMP:#");
        stock.OpenTable();
        std::printf("as read:\n");
        for (stock.MoveFirst(); !stock.AtEnd(); stock.MoveNext()) PrintRow(stock);

        // Typed reads: a null value reads as 0, false or 1899-12-30.
        stock.MoveFirst();
        const auto& count = stock.FieldByName<db::TIntegerField>("COUNT");
        const auto& price = stock.FieldByName<db::TFloatField>("PRICE");
        const auto& inStock = stock.FieldByName<db::TBooleanField>("IN_STOCK");
        const auto& added = stock.FieldByName<db::TDateTimeField>("ADDED");
        const rtl::DateTimeParts when = rtl::DecodeDateTime(added.AsDateTime());
        std::printf("\npen: %d at %g, in stock: %s, added on day %d of month %d\n", count.AsInteger(), price.AsFloat(),
                    inStock.AsBoolean() ? "yes" : "no", when.day, when.month);

        // Writing: typed setters, or text in the field's own format.
        stock.MoveLast();
        stock.EditRow();
        stock.FieldByName<db::TIntegerField>("COUNT").SetAsInteger(-3);
        stock.FieldByName<db::TFloatField>("PRICE").SetAsFloat(0.25);
        stock.FieldByName<db::TBooleanField>("IN_STOCK").SetAsBoolean(true);
        stock.FieldByName("ADDED").SetFieldAsString("2025-01-31 23:59");
        stock.FieldByName<db::TDateTimeField>("STAMP").SetAsDateTime(rtl::EncodeDate(2000, 1, 1));
        stock.PostRow();
        std::printf("\nwritten:\n");
        PrintRow(stock);

        // Numbers and times follow the format settings in force: here a
        // comma as the decimal separator and a dot between the hours and
        // minutes.
        {
            const rtl::ScopedFormatSettings german({',', '.', '.'});
            stock.MoveFirst();
            std::printf("\nwith the decimal comma:\n");
            PrintRow(stock);
            stock.EditRow();
            stock.FieldByName<db::TFloatField>("PRICE").SetAsFloat(1.75);
            stock.PostRow();
        }
        stock.CloseTable();
        std::printf("\nstock.csv:\n%s", FileText("stock.csv").c_str());
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "typed_values: %s\n", error.what());
        return 1;
    }
    return 0;
}
