// Files Excel saves: "CSV (Comma delimited)" in the system's code page, with
// semicolons where the decimal separator is a comma, and "CSV UTF-8", with a
// byte order mark. Part of docs/engine.md.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "csvtable/csvtable.h"

namespace {

void WriteFile(const char* path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Windows-1252 text as UTF-8, for the letters it shares with Latin-1 (every
// byte but 128 to 159), so that this terminal shows them.
std::string Utf8FromLatin1(const std::string& text) {
    std::string utf8;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "excel-demo";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);

    // Excel in Germany: semicolons, decimal commas, and Windows-1252 text
    // ("Füller" holds the byte FC).
    WriteFile("lager.csv",
              "Artikel;Preis;Bestand\r\n"
              "Kugelschreiber;1,50;120\r\n"
              "F\xFCller;12,90;\r\n");
    // Excel's "CSV UTF-8" where the separator is the comma.
    WriteFile("stock.csv",
              "\xEF\xBB\xBF"
              "Item,Unit price,In stock\r\n"
              "\"Pens, blue\",1.5,120\r\n"
              "F\xC3\xBCller,12.9,\r\n");
    try {
        // Numbers with a decimal comma read as the format settings say: on
        // Windows the user's own; set here, so that the example reads the same
        // everywhere. The definition is split at the separator too.
        const rtl::ScopedFormatSettings german({',', '.', ':'});
        csvtable::TCsvDataSet lager("lager.csv", {.fieldDef = "Artikel;Preis:&;Bestand:%", .separator = ';'});
        for (const auto& row : lager.Rows()) {
            const std::optional<std::int32_t> count = row.Get<std::int32_t>("Bestand");
            std::printf("%s: %.2f, stock %s\n", Utf8FromLatin1(*row.Get<std::string>("Artikel")).c_str(),
                        *row.Get<double>("Preis"), count ? std::to_string(*count).c_str() : "(no value)");
        }

        // The byte order mark belongs to no line; the text is UTF-8 bytes.
        csvtable::TCsvDataSet stock("stock.csv");
        std::printf("byte order mark: %s, columns:", stock.ByteOrderMark() ? "yes" : "no");
        for (int i = 0; i < stock.FieldCount(); ++i) std::printf(" [%s]", stock.Fields(i).FieldName().c_str());
        std::printf("\n");
        for (const auto& row : stock.Rows()) {
            std::printf("%s: %s, stock %s\n", row.Get<std::string>("item")->c_str(),
                        row.Get<std::string>("unit price")->c_str(),
                        row.Get<std::string>("in stock").value_or("(no value)").c_str());
        }
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "excel: %s\n", error.what());
        return 1;
    }
    return 0;
}
