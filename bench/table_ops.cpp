// table_ops MODE FILE [ARGUMENTS]: one operation of the table over a list
// file of bench/make_list.py (columns APPLICATIONNAME, CLASSNAME, MUTEX), as
// a whole process, so that its time and peak memory can be set beside those
// of a peer doing the same (bench/python_csv_ops.py, bench/fccp_walk.cpp).
//
//   read FILE            read the file on one thread into one fresh block and
//                        look at every byte once, at the speed of memory (a
//                        sum of its 8-byte words): the floor of every
//                        operation that opens the table
//   rewrite FILE         read the file on one thread and replace it with the
//                        same bytes as a save replaces it: the floor of
//                        every save
//   walk FILE [qlb]      open, read every field of every row, close; with
//                        qlb the table splits the file with QuotedLineBreaks
//   rows FILE            open, read every field of every row through Rows()
//                        and Get<std::string_view>, close
//   typed FILE on|off    open a file of bench/make_list.py --typed (typed
//                        columns) with ValidateCellValues on or off, close;
//                        the phase is the open
//   widewalk FILE [qlb]  open a file of bench/make_list.py --wide (every column
//                        text), read every field's text through the cursor
//                        (FieldAsString), close; qlb: QuotedLineBreaks (the
//                        --wide-multiline file)
//   widerows FILE [qlb]  the same through Rows() and Get<std::string_view>
//   widetyped FILE [qlb] the same with typed columns, each read as its type
//                        through Rows() and Get<T>
//   wideopen FILE [qlb]  open the wide table with every column text and close;
//                        the phase is the open, the part of every wide walk
//                        that reads no field
//   edit FILE            open, change one cell of the middle row, save on close
//   append FILE N        open, append N rows through the edit cycle, save
//   insert FILE N        open, insert N rows in the middle through the edit
//                        cycle, save
//   locate FILE C OPT    open, find the last row by its first C columns (1 or
//                        2) with the options OPT: plain, ci (the searched
//                        text in lower case), prefix (all but its last
//                        character) or ci+prefix
//
// Prints what it did (so that a wrong run shows), "phase=SECONDS", the wall
// time of the operation itself without the open and the save, and
// "phase_cpu=SECONDS", the processor time the process spent on it (which a
// busy machine disturbs less).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "csvtable/csv_dataset.h"
#include "rtl/file_operations.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall and processor time since it was made, as "phase=W phase_cpu=C".
class PhaseTimer {
public:
    std::string Elapsed() const {
        char text[80];
        std::snprintf(text, sizeof text, "phase=%.6f phase_cpu=%.6f",
                      std::chrono::duration<double>(Clock::now() - start_).count(),
                      static_cast<double>(std::clock() - cpuStart_) / CLOCKS_PER_SEC);
        return text;
    }

private:
    Clock::time_point start_ = Clock::now();
    std::clock_t cpuStart_ = std::clock();
};

void Open(csvtable::TCsvDataSet& table, const char* path, bool quotedLineBreaks = false) {
    table.SetFileName(path);
    table.SetCsvFieldDef("APPLICATIONNAME,CLASSNAME,MUTEX");
    table.SetQuotedLineBreaks(quotedLineBreaks);
    table.OpenTable();
}

// The file read on this thread alone: the table reads a large file on
// several, which the floor does not.
rtl::TextBuffer ReadOnOneThread(const char* path) {
    return rtl::ReadFileText(rtl::DefaultFileSystem(), path, rtl::FileReadThreads{1});
}

int Read(const char* path) {
    const PhaseTimer timer;
    const rtl::TextBuffer text = ReadOnOneThread(path);
    const std::string_view bytes = text.View();
    uint64_t sum = 0;
    size_t p = 0;
    for (; p + sizeof(uint64_t) <= bytes.size(); p += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + p, sizeof word);
        sum += word;
    }
    for (; p < bytes.size(); ++p) sum += static_cast<unsigned char>(bytes[p]);
    std::printf("bytes=%zu sum=%llu %s\n", text.Size(), static_cast<unsigned long long>(sum), timer.Elapsed().c_str());
    return 0;
}

int Rewrite(const char* path) {
    const PhaseTimer timer;
    const rtl::TextBuffer text = ReadOnOneThread(path);
    rtl::WriteFileReplacing(path, text.View());
    std::printf("bytes=%zu %s\n", text.Size(), timer.Elapsed().c_str());
    return 0;
}

int Walk(const char* path, bool quotedLineBreaks) {
    csvtable::TCsvDataSet table;
    Open(table, path, quotedLineBreaks);
    const PhaseTimer timer;
    long long rows = 0;
    long long bytes = 0;
    const int fieldCount = table.FieldCount();
    for (table.MoveFirst(); !table.AtEnd(); table.MoveNext()) {
        for (int i = 0; i < fieldCount; ++i) bytes += static_cast<long long>(table.Fields(i).FieldAsString().size());
        ++rows;
    }
    const std::string phase = timer.Elapsed();
    table.CloseTable();
    std::printf("rows=%lld bytes=%lld %s\n", rows, bytes, phase.c_str());
    return 0;
}

// The wide table's columns (bench/make_list.py WIDE_TYPED): as text, and typed.
constexpr const char* kWideTextDef = "ID,NAME,NOTE,QTY,BIG,PRICE,DAY,STAMP,ACTIVE,CITY";
constexpr const char* kWideTypedDef = "ID:',NAME,NOTE,QTY:%,BIG:',PRICE:&,DAY:@,STAMP:@,ACTIVE:!,CITY";
using RowText = std::string_view;

void OpenWide(csvtable::TCsvDataSet& table, const char* path, const char* fieldDef, bool quotedLineBreaks) {
    table.SetFileName(path);
    table.SetCsvFieldDef(fieldDef);
    table.SetQuotedLineBreaks(quotedLineBreaks);
    table.OpenTable();
}

// Opens the wide table with every column as text and reads every field's
// text with readRow(table, row bytes) each row; the phase is both.
template <class ReadRows>
int WideTextWalk(const char* path, bool quotedLineBreaks, const ReadRows& readRows) {
    const PhaseTimer timer;
    csvtable::TCsvDataSet table;
    OpenWide(table, path, kWideTextDef, quotedLineBreaks);
    long long rows = 0;
    long long bytes = 0;
    readRows(table, rows, bytes);
    const std::string phase = timer.Elapsed();
    table.CloseTable();
    std::printf("rows=%lld bytes=%lld %s\n", rows, bytes, phase.c_str());
    return 0;
}

// The open alone: what every wide walk pays before its first field.
int WideOpen(const char* path, bool quotedLineBreaks) {
    return WideTextWalk(path, quotedLineBreaks,
                        [](csvtable::TCsvDataSet& table, long long& rows, long long&) { rows = table.RecordCount(); });
}

// Through the cursor, each field's FieldAsString.
int WideWalk(const char* path, bool quotedLineBreaks) {
    return WideTextWalk(path, quotedLineBreaks, [](csvtable::TCsvDataSet& table, long long& rows, long long& bytes) {
        const int fieldCount = table.FieldCount();
        for (table.MoveFirst(); !table.AtEnd(); table.MoveNext()) {
            for (int i = 0; i < fieldCount; ++i) {
                bytes += static_cast<long long>(table.Fields(i).FieldAsString().size());
            }
            ++rows;
        }
    });
}

// Through Rows(), each field's Get<std::string_view>.
int WideRows(const char* path, bool quotedLineBreaks) {
    return WideTextWalk(path, quotedLineBreaks, [](csvtable::TCsvDataSet& table, long long& rows, long long& bytes) {
        const int fieldCount = table.FieldCount();
        for (const auto& row : table.Rows()) {
            for (int i = 0; i < fieldCount; ++i) {
                const auto text = row.Get<RowText>(i);
                if (text) bytes += static_cast<long long>(text->size());
            }
            ++rows;
        }
    });
}

int WideTyped(const char* path, bool quotedLineBreaks) {
    const PhaseTimer timer;
    csvtable::TCsvDataSet table;
    OpenWide(table, path, kWideTypedDef, quotedLineBreaks);
    long long rows = 0;
    long long values = 0;
    long long sum = 0;
    double total = 0;
    // Each value read as the text walks read theirs: taken where there is one.
    const auto add = [&values](auto& to, const auto& value) {
        if (value) {
            ++values;
            to += *value;
        }
    };
    const auto addSize = [&values, &sum](const std::optional<RowText>& text) {
        if (text) {
            ++values;
            sum += static_cast<long long>(text->size());
        }
    };
    // Taken by reference as the others: g++ copies an optional date-time
    // into a local (if (const auto day = row.Get<...>(6))) through memory,
    // a stall of its own that is no part of the read.
    const auto addDateTime = [&values, &total](const std::optional<db::DateTimeValue>& dateTime) {
        if (dateTime) {
            ++values;
            total += dateTime->value;
        }
    };
    const auto addTruth = [&values, &sum](const std::optional<bool>& truth) {
        if (truth) {
            ++values;
            sum += *truth ? 1 : 0;
        }
    };
    for (const auto& row : table.Rows()) {
        add(sum, row.Get<std::int64_t>(0));
        addSize(row.Get<RowText>(1));
        addSize(row.Get<RowText>(2));
        add(sum, row.Get<std::int32_t>(3));
        add(sum, row.Get<std::int64_t>(4));
        add(total, row.Get<double>(5));
        addDateTime(row.Get<db::DateTimeValue>(6));
        addDateTime(row.Get<db::DateTimeValue>(7));
        addTruth(row.Get<bool>(8));
        addSize(row.Get<RowText>(9));
        ++rows;
    }
    const std::string phase = timer.Elapsed();
    table.CloseTable();
    std::printf("rows=%lld values=%lld sum=%lld total=%.1f %s\n", rows, values, sum, total, phase.c_str());
    return 0;
}

int RowsWalk(const char* path) {
    csvtable::TCsvDataSet table;
    Open(table, path);
    const PhaseTimer timer;
    long long rows = 0;
    long long bytes = 0;
    const int fieldCount = table.FieldCount();
    for (const auto& row : table.Rows()) {
        for (int i = 0; i < fieldCount; ++i)
            bytes += static_cast<long long>(row.Get<std::string_view>(i).value_or(std::string_view()).size());
        ++rows;
    }
    const std::string phase = timer.Elapsed();
    table.CloseTable();
    std::printf("rows=%lld bytes=%lld %s\n", rows, bytes, phase.c_str());
    return 0;
}

int OpenTyped(const char* path, bool validate) {
    csvtable::TCsvDataSet table;
    table.SetFileName(path);
    table.SetCsvFieldDef("NAME,ID:%,PRICE:&,ACTIVE:!,WHEN:@,STAMP:#");
    table.SetValidateCellValues(validate);
    const PhaseTimer timer;
    table.OpenTable();
    const std::string phase = timer.Elapsed();
    const int rows = table.RecordCount();
    table.CloseTable();
    std::printf("rows=%d validated=%d %s\n", rows, validate ? 1 : 0, phase.c_str());
    return 0;
}

// Opens a file of typed columns and reads every field of every row; with
// missing texts the open checks the cells (ValidateCellValues) and takes NA
// as no value.
int ReadTyped(const char* path, bool missingTexts) {
    csvtable::TCsvDataSet table;
    table.SetFileName(path);
    table.SetCsvFieldDef("NAME,ID:%,PRICE:&,ACTIVE:!,WHEN:@,STAMP:#");
    if (missingTexts) {
        table.SetValidateCellValues(true);
        table.SetMissingValueTexts({"NA"});
    }
    const PhaseTimer timer;
    table.OpenTable();
    long long values = 0;
    for (table.MoveFirst(); !table.AtEnd(); table.MoveNext()) {
        for (int i = 0; i < table.FieldCount(); ++i) values += table.Fields(i).IsNull() ? 0 : 1;
    }
    const std::string phase = timer.Elapsed();
    const int rows = table.RecordCount();
    table.CloseTable();
    std::printf("rows=%d values=%lld %s\n", rows, values, phase.c_str());
    return 0;
}

int Edit(const char* path) {
    csvtable::TCsvDataSet table;
    Open(table, path);
    const PhaseTimer timer;
    table.SetRowNumber(table.RecordCount() / 2);
    table.EditRow();
    table.FieldByName("MUTEX").SetFieldAsString("Edited mutex");
    table.PostRow();
    const std::string phase = timer.Elapsed();
    const int rows = table.RecordCount();
    table.CloseTable();
    std::printf("rows=%d %s\n", rows, phase.c_str());
    return 0;
}

void SetNewRow(csvtable::TCsvDataSet& table, long long n) {
    char text[64];
    std::snprintf(text, sizeof text, "New application %07lld", n);
    table.Fields(0).SetFieldAsString(text);
    std::snprintf(text, sizeof text, "NewClass%07lld", n);
    table.Fields(1).SetFieldAsString(text);
    std::snprintf(text, sizeof text, "New_mutex_%07lld", n);
    table.Fields(2).SetFieldAsString(text);
}

int AddRows(const char* path, long long count, bool inMiddle) {
    csvtable::TCsvDataSet table;
    Open(table, path);
    const PhaseTimer timer;
    if (inMiddle) table.SetRowNumber(table.RecordCount() / 2);
    for (long long n = 0; n < count; ++n) {
        // Each inserted row lands in front of the one inserted before it.
        inMiddle ? table.InsertRow() : table.AppendRow();
        SetNewRow(table, n);
        table.PostRow();
    }
    const std::string phase = timer.Elapsed();
    const int rows = table.RecordCount();
    table.CloseTable();
    std::printf("rows=%d %s\n", rows, phase.c_str());
    return 0;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

int Locate(const char* path, int columns, const std::string& optionText) {
    db::TLocateOptions options;
    options.CaseInsensitiveMatch = optionText.find("ci") != std::string::npos;
    options.PrefixMatch = optionText.find("prefix") != std::string::npos;
    if (!options.Any() && optionText != "plain") throw std::runtime_error("OPT: plain, ci, prefix or ci+prefix");
    if (columns != 1 && columns != 2) throw std::runtime_error("C: 1 or 2");

    csvtable::TCsvDataSet table;
    Open(table, path);
    table.MoveLast();
    std::vector<db::Variant> values;
    std::string names;
    for (int i = 0; i < columns; ++i) {
        std::string value = table.Fields(i).FieldAsString();
        if (options.CaseInsensitiveMatch) value = Lower(value);
        if (options.PrefixMatch) value.pop_back();
        values.emplace_back(value);
        names += (i ? "," : "") + table.Fields(i).FieldName();
    }
    const db::Variant searched = columns == 1 ? values[0] : db::Variant(values);
    table.MoveFirst();
    const PhaseTimer timer;
    const bool found = table.Locate(names, searched, options);
    const std::string phase = timer.Elapsed();
    std::printf("found=%d row=%d %s\n", found ? 1 : 0, table.RowNumber(), phase.c_str());
    table.CloseTable();
    return found ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "read" && argc == 3) return Read(argv[2]);
        if (mode == "rewrite" && argc == 3) return Rewrite(argv[2]);
        if (mode == "walk" && argc == 3) return Walk(argv[2], false);
        if (mode == "walk" && argc == 4 && std::string(argv[3]) == "qlb") return Walk(argv[2], true);
        if (mode == "rows" && argc == 3) return RowsWalk(argv[2]);
        if (mode == "typed" && argc == 4 && (std::string(argv[3]) == "on" || std::string(argv[3]) == "off")) {
            return OpenTyped(argv[2], std::string(argv[3]) == "on");
        }
        if (mode == "typedread" && argc == 4 && (std::string(argv[3]) == "plain" || std::string(argv[3]) == "na")) {
            return ReadTyped(argv[2], std::string(argv[3]) == "na");
        }
        if (mode.rfind("wide", 0) == 0 && (argc == 3 || (argc == 4 && std::string(argv[3]) == "qlb"))) {
            const bool quotedLineBreaks = argc == 4;
            if (mode == "wideopen") return WideOpen(argv[2], quotedLineBreaks);
            if (mode == "widewalk") return WideWalk(argv[2], quotedLineBreaks);
            if (mode == "widerows") return WideRows(argv[2], quotedLineBreaks);
            if (mode == "widetyped") return WideTyped(argv[2], quotedLineBreaks);
        }
        if (mode == "edit" && argc == 3) return Edit(argv[2]);
        if (mode == "append" && argc == 4) return AddRows(argv[2], std::atoll(argv[3]), false);
        if (mode == "insert" && argc == 4) return AddRows(argv[2], std::atoll(argv[3]), true);
        if (mode == "locate" && argc == 5) return Locate(argv[2], std::atoi(argv[3]), argv[4]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "table_ops: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: table_ops read FILE | rewrite FILE | walk FILE [qlb] | rows FILE | typed FILE on|off | "
                 "typedread FILE plain|na | "
                 "wideopen|widewalk|widerows|widetyped FILE [qlb] | edit FILE | "
                 "append FILE N | insert FILE N | locate FILE 1|2 plain|ci|prefix|ci+prefix\n");
    return 2;
}
