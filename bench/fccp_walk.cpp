// fccp_walk FILE | fccp_walk --wide FILE: the load peer of table_ops walk and
// widewalk, built on fast-cpp-csv-parser (Debian libfccp-dev): reads every
// column of every row of a list file of bench/make_list.py (the three list
// columns, or with --wide the ten columns of the wide table), keeps every
// cell in memory (as the table keeps its rows), touches every cell, and
// prints rows=N bytes=M. It reads no line breaks inside quotes.
#include <array>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <libfccp/csv.h>

namespace {

template <size_t N, class... Names>
int Walk(const char* path, Names... names) {
    io::CSVReader<N, io::trim_chars<' ', '\t'>, io::double_quote_escape<',', '"'>> reader(path);
    reader.read_header(io::ignore_extra_column, names...);
    std::array<std::vector<std::string>, N> columns;
    std::array<std::string, N> cells;
    const auto readRow = [&]<size_t... I>(std::index_sequence<I...>) { return reader.read_row(cells[I]...); };
    while (readRow(std::make_index_sequence<N>())) {
        for (size_t i = 0; i < N; ++i) columns[i].push_back(cells[i]);
    }
    long long bytes = 0;
    for (const auto& column : columns) {
        for (const std::string& cell : column) bytes += static_cast<long long>(cell.size());
    }
    std::printf("rows=%zu bytes=%lld\n", columns[0].size(), bytes);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool wide = argc == 3 && std::string(argv[1]) == "--wide";
    if (argc != 2 && !wide) {
        std::fprintf(stderr, "usage: fccp_walk [--wide] FILE\n");
        return 2;
    }
    try {
        if (wide) {
            return Walk<10>(argv[2], "ID", "NAME", "NOTE", "QTY", "BIG", "PRICE", "DAY", "STAMP", "ACTIVE", "CITY");
        }
        return Walk<3>(argv[1], "APPLICATIONNAME", "CLASSNAME", "MUTEX");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fccp_walk: %s\n", error.what());
        return 1;
    }
}
