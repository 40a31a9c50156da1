// fccp_walk FILE: the load peer of table_ops walk, built on fast-cpp-csv-parser
// (Debian libfccp-dev): reads the three columns of every row of a list file of
// bench/make_list.py, keeps every cell in memory (as the table keeps its
// rows), touches every cell, and prints rows=N bytes=M.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <libfccp/csv.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fccp_walk FILE\n");
        return 2;
    }
    try {
        io::CSVReader<3, io::trim_chars<' ', '\t'>, io::double_quote_escape<',', '"'>> reader(argv[1]);
        reader.read_header(io::ignore_extra_column, "APPLICATIONNAME", "CLASSNAME", "MUTEX");
        std::vector<std::string> names, classes, mutexes;
        std::string name, windowClass, mutex;
        while (reader.read_row(name, windowClass, mutex)) {
            names.push_back(name);
            classes.push_back(windowClass);
            mutexes.push_back(mutex);
        }
        long long bytes = 0;
        for (size_t i = 0; i < names.size(); ++i) {
            bytes += static_cast<long long>(names[i].size() + classes[i].size() + mutexes[i].size());
        }
        std::printf("rows=%zu bytes=%lld\n", names.size(), bytes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fccp_walk: %s\n", error.what());
        return 1;
    }
    return 0;
}
