// Files R and pandas write: names in quotes, R's row names, "NA" and empty
// cells. Part of docs/engine.md; run it in the folder of r-scores.csv and
// pandas-scores.csv.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "csvtable/csvtable.h"

namespace {

std::string Shown(const std::optional<std::string>& text) { return text ? "[" + *text + "]" : "(no value)"; }

std::string Shown(const std::optional<double>& number) {
    char text[32] = "(no value)";
    if (number) std::snprintf(text, sizeof text, "%g", *number);
    return text;
}

}  // namespace

int main() try {
    // No column declared: the header names them, every column text. R's row
    // names come first, under the name "" (two quotes), read here by place.
    std::printf("R, as text:\n");
    csvtable::TCsvDataSet fromR("r-scores.csv");
    for (const auto& row : fromR.Rows()) {
        std::printf("  row %s: name %s, score %s, passed %s, note %s\n", Shown(row.Get<std::string>(0)).c_str(),
                    Shown(row.Get<std::string>("name")).c_str(), Shown(row.Get<std::string>("score")).c_str(),
                    Shown(row.Get<std::string>("passed")).c_str(), Shown(row.Get<std::string>("note")).c_str());
    }

    // The score declared as an integer: NA is no integer, so no value.
    csvtable::TCsvDataSet scores("r-scores.csv", {.fieldDef = R"("",name,score:%,passed,note)"});
    int count = 0;
    int total = 0;
    for (const auto& row : scores.Rows()) {
        if (const std::optional<std::int32_t> score = row.Get<std::int32_t>("score")) {
            ++count;
            total += *score;
        }
    }
    std::printf("R, typed: %d scores, %d in all\n", count, total);

    // pandas with QUOTE_NONNUMERIC: names and texts in quotes, a missing
    // number as "", which no number column reads.
    std::printf("pandas:\n");
    csvtable::TCsvDataSet fromPandas("pandas-scores.csv", {.fieldDef = "name,score:&,visits:%"});
    for (const auto& row : fromPandas.Rows()) {
        std::printf("  %s: score %s, visits %d\n", row.Get<std::string>("name")->c_str(),
                    Shown(row.Get<double>("score")).c_str(), row.Get<std::int32_t>("visits").value_or(0));
    }
} catch (const rtl::Exception& error) {
    std::fprintf(stderr, "r_and_pandas: %s\n", error.what());
    return 1;
}
