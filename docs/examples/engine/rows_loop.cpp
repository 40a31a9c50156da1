// The rows loop: typed reads where "no value" is part of the type, a type
// that does not fit its column, breaking out, and a table changed in the
// loop. Part of docs/engine.md.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "csvtable/csvtable.h"

namespace {

void WriteFile(const char* path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

template <class T>
std::string Shown(const std::optional<T>& value) {
    return value ? std::to_string(*value) : "(no value)";
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "rows-loop-demo";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    WriteFile("stock.csv",
              "ITEM,COUNT,PRICE,IN_STOCK,ADDED\r\n"
              "pen,12,1.5,1,2024-05-06 07:08:09\r\n"
              "ink,,2,0,\r\n"
              "nib,twelve,0.25,1,2024/13/01\r\n");

    try {
        csvtable::TCsvDataSet stock("stock.csv", {.fieldDef = "ITEM,COUNT:%,PRICE:&,IN_STOCK:!,ADDED:@"});
        for (const auto& row : stock.Rows()) {
            const std::optional<std::int32_t> count = row.Get<std::int32_t>("COUNT");
            const std::optional<double> price = row.Get<double>("PRICE");
            const std::optional<bool> inStock = row.Get<bool>("IN_STOCK");
            const std::optional<rtl::DateTimeParts> added = row.Get<rtl::DateTimeParts>("ADDED");
            std::printf("row %d: %s, count %s, price %.2f, %s, added %s\n", row.RowNumber(),
                        row.Get<std::string>("ITEM")->c_str(), Shown(count).c_str(), price.value_or(0),
                        inStock.value_or(false) ? "in stock" : "sold out",
                        added ? std::to_string(added->year).c_str() : "(no value)");
        }

        // Breaking out leaves the cursor on that row.
        for (const auto& row : stock.Rows()) {
            if (row.Get<std::string>("ITEM") == "ink") break;
        }
        std::printf("the cursor stays on %s\n", stock.FieldByName("ITEM").FieldAsString().c_str());

        // A type that does not fit the column raises, naming both.
        try {
            for (const auto& row : stock.Rows()) std::printf("%g\n", *row.Get<double>("COUNT"));
        } catch (const csvtable::ECsvDataSetError& error) {
            std::printf("%s\n", error.what());
        }

        // An edit left pending (no PostRow) stops the loop at its next step.
        try {
            for (const auto& row : stock.Rows()) {
                (void)row;
                stock.EditRow();
            }
        } catch (const csvtable::ECsvDataSetError& error) {
            std::printf("%s\n", error.what());
            stock.CancelRow();
        }
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "rows_loop: %s\n", error.what());
        return 1;
    }
    return 0;
}
