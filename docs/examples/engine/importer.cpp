// An importer that wants to hear of bad data rather than read it as no
// value: ValidateCellValues checks every typed cell as the file opens, and
// the error names the file and the line, which the program also gets as a
// number. Part of docs/engine.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "csvtable/csvtable.h"

namespace {

void WriteFile(const char* path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Line number (from 1) of a file, as an editor shows it.
std::string LineOf(const char* path, int number) {
    std::ifstream file(path, std::ios::binary);
    std::string line;
    for (int i = 0; i < number && std::getline(file, line); ++i) {
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Opens the orders, every cell checked, and sums the prices of the active
// ones; or says where the file is wrong.
void Import(const char* path) {
    csvtable::TCsvDataSet orders;
    orders.SetFileName(path);
    orders.SetSeparator(';');
    orders.SetCsvFieldDef("ID:%;ITEM;PRICE:&;ACTIVE:!;SINCE:@");
    orders.SetValidateCellValues(true);
    try {
        orders.OpenTable();
    } catch (const rtl::Exception& error) {
        std::printf("not imported: %s\n", error.what());
        if (error.Line() > 0) std::printf("  line %d reads: %s\n", error.Line(), LineOf(path, error.Line()).c_str());
        return;
    }
    int active = 0;
    double total = 0;
    for (orders.MoveFirst(); !orders.AtEnd(); orders.MoveNext()) {
        if (!orders.FieldByName<db::TBooleanField>("ACTIVE").AsBoolean()) continue;
        ++active;
        total += orders.FieldByName<db::TFloatField>("PRICE").AsFloat();
    }
    std::printf("imported %s: %d orders, %d active, %.2f in all\n", path, orders.RecordCount(), active, total);
    orders.CloseTable();
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "importer-demo";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);

    const std::string header = "ID;ITEM;PRICE;ACTIVE;SINCE\r\n";
    // As a person may type it: a thousands separator in a number, "yes" for
    // a truth value. Without the check PRICE would read no value and ACTIVE
    // false, and the sum would be wrong without a word.
    WriteFile("orders.csv", header +
                                "1001;Bolts;12.50;1;2024/05/06\r\n"
                                "1002;Nuts;3.25;0;2024/05/06\r\n"
                                "\r\n"
                                "1003;Gears;1,234.50;1;2024/05/07\r\n");
    Import("orders.csv");
    WriteFile("flags.csv", header + "1001;Bolts;12.50;yes;2024/05/06\r\n");
    Import("flags.csv");
    // A line with more cells than the file has columns is refused too.
    WriteFile("extra.csv", header + "1001;Bolts;12.50;1;2024/05/06;urgent\r\n");
    Import("extra.csv");

    WriteFile("orders.csv", header +
                                "1001;Bolts;12.50;1;2024/05/06\r\n"
                                "1002;Nuts;3.25;0;2024/05/06\r\n"
                                "\r\n"
                                "1003;Gears;1234.50;1;2024/05/07\r\n"
                                "1004;Washers;;1;\r\n");
    Import("orders.csv");
    return 0;
}
