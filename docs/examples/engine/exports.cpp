// An importer of the orders that pandas, R, readr, LibreOffice Calc and
// Python's csv module wrote (the export-*.csv files, made by
// make-exports.sh), read with typed columns: quoted numbers and dates, truth
// words, ISO date-times, NA, a 64-bit id and a long note. Every file gives
// the same figures, the ones make-exports.sh computed from the data itself.
// Part of docs/engine.md; run it in the folder of the files.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "csvtable/csvtable.h"

namespace {

struct Export {
    const char* file;
    char separator;
    bool decimalComma;  // LibreOffice in Germany: 0,25
    bool germanWords;   // and WAHR and FALSCH for true and false
};

constexpr Export kExports[] = {
    {"export-pandas.csv", ',', false, false},
    {"export-pandas-nonnumeric.csv", ',', false, false},
    {"export-pandas-all.csv", ',', false, false},
    {"export-pandas-bom.csv", ',', false, false},
    {"export-r.csv", ',', false, false},
    {"export-r-without-row-names.csv", ',', false, false},
    {"export-readr.csv", ',', false, false},
    {"export-python-csv.csv", ',', false, false},
    {"export-calc-english-utf8.csv", ',', false, false},
    {"export-calc-english-western.csv", ',', false, false},
    {"export-calc-german-utf8.csv", ';', true, true},
    {"export-calc-german-western.csv", ';', true, true},
};

void Import(const Export& source) {
    // Only the columns summed are typed; the others (the name, the note, R's
    // row names) are text columns of their own, each holding its cells
    // whole. A truth word in German is no truth value: read it as text.
    const std::string definition =
        std::string("id:',quantity:%,price:&,day:@,stamp:@,paid:") + (source.germanWords ? "$" : "!");
    std::string fieldDef = definition;
    if (source.separator != ',') {
        for (char& c : fieldDef)
            if (c == ',') c = source.separator;
    }
    const rtl::ScopedFormatSettings numbers(source.decimalComma ? rtl::FormatSettings{',', '.', ':'}
                                                                : rtl::FormatSettings{'.', ',', ':'});
    csvtable::TCsvDataSet orders(source.file, {.fieldDef = fieldDef,
                                               .separator = source.separator,
                                               .validateCellValues = true,
                                               .missingValueTexts = std::vector<std::string>{"NA"},
                                               .quotedLineBreaks = true,
                                               .extraHeaderColumns = csvtable::CsvExtraColumns::Text});
    int rows = 0, quantities = 0, paid = 0;
    long long quantitySum = 0;
    double paidSum = 0;
    std::int64_t largestId = 0;
    std::string firstDay = "9999", lastStamp;
    size_t longestNote = 0;
    for (const auto& row : orders.Rows()) {
        ++rows;
        if (const auto quantity = row.Get<std::int32_t>("quantity")) {
            ++quantities;
            quantitySum += *quantity;
        }
        const bool isPaid =
            source.germanWords ? row.Get<std::string>("paid") == "WAHR" : row.Get<bool>("paid").value_or(false);
        if (isPaid) {
            ++paid;
            paidSum += row.Get<double>("price").value_or(0);
        }
        largestId = std::max(largestId, row.Get<std::int64_t>("id").value_or(0));
        const std::string day = row.Get<std::string>("day").value_or("").substr(0, 10);
        if (!day.empty() && day < firstDay) firstDay = day;
        lastStamp = std::max(lastStamp, row.Get<std::string>("stamp").value_or(""));
        longestNote = std::max(longestNote, row.Get<std::string>("note").value_or("").size());
    }
    std::printf("%-32s %d rows, %d quantities summing to %lld, %d paid for %.2f, largest id %lld,\n", source.file, rows,
                quantities, quantitySum, paid, paidSum, static_cast<long long>(largestId));
    std::printf("%-32s first day %s, last stamp %s, longest note %zu bytes\n", "", firstDay.c_str(), lastStamp.c_str(),
                longestNote);
}

}  // namespace

int main() try {
    for (const Export& source : kExports) Import(source);
    return 0;
} catch (const rtl::Exception& error) {
    std::fprintf(stderr, "exports: %s\n", error.what());
    return 1;
}
