// Fuzz target fuzz_open_walk: opens a table over a file with settings the
// input chooses (tests/fuzz/open_walk_settings.h) and reads it in every way a
// reader can: forwards and backwards through every field, by bookmarks, by
// row number, by locating values it read, and through the row texts; then
// closes it.
//
// Errors of the rtl::Exception family are the table refusing a file or a
// request, which a malformed file may well deserve: they end the step they
// happen in and the walk goes on with the next. Anything else escapes to the
// fuzzer: another exception, a crash, a sanitizer report, a hang. Broken
// promises that a reader can see (a file changed by reading, rows that read
// differently forwards and backwards, a bookmark that leads elsewhere, a
// value read that locate cannot find) abort.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "csvtable/csv_dataset.h"
#include "db/boolean_field.h"
#include "db/date_time_field.h"
#include "db/float_field.h"
#include "db/integer_field.h"
#include "db/largeint_field.h"
#include "rtl/exception.h"
#include "rtl/file_system.h"
#include "tests/fuzz/open_walk_settings.h"
#include "tests/support/in_memory_file_system.h"

namespace {

using csvtable::TCsvDataSet;

[[noreturn]] void Fail(const char* broken) {
    std::fprintf(stderr, "fuzz_open_walk: %s\n", broken);
    std::abort();
}

void Check(bool holds, const char* broken) {
    if (!holds) Fail(broken);
}

// The table's folder, named as the table resolves its file's path (on
// Windows with the current drive in front), so that the table and the check
// of the folder look at the same entries. Worked out once: it needs the
// working folder.
const std::string& TableFolder() {
    static const std::string folder = rtl::ExpandFileName(std::string(1, rtl::kPathDelim) + "tables");
    return folder;
}

// Runs one step of the walk; the table's refusals end only that step.
template <typename Step>
void Tolerating(Step step) {
    try {
        step();
    } catch (const rtl::Exception&) {
    }
}

void HashInto(size_t& hash, const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211u;
}

// Reads every field of the current row in every form it has: its text, its
// null flag and its value in its data form. The result sums up what was read.
size_t ReadCurrentRow(TCsvDataSet& table) {
    size_t hash = 14695981039346656037u;
    for (int i = 0; i < table.FieldCount(); ++i) {
        const db::TField& field = table.Fields(i);
        const std::string text = field.FieldAsString();
        const bool isNull = field.IsNull();
        HashInto(hash, text.data(), text.size());
        HashInto(hash, &isNull, sizeof isNull);
        // Of whatever type: the typed readings copy it (a date-time's
        // conversion is read with its text).
        // One buffer for every read, zeroed each time so that bytes a read
        // leaves alone hash alike; it grows to the widest field once.
        static std::vector<unsigned char> data;
        data.assign(static_cast<size_t>(field.DataSize()), 0);
        const bool hasData = field.GetData(data.data());
        HashInto(hash, &hasData, sizeof hasData);
        if (hasData) HashInto(hash, data.data(), data.size());
        if (field.DataType() == db::TFieldType::ftString) {
            Check(static_cast<int>(text.size()) <= field.Size(), "a text longer than its field");
        }
    }
    return hash;
}

// The rows worth a closer look: the ends and the middle.
std::vector<int> SampleRows(int count) {
    if (count == 0) return {};
    std::vector<int> sample = {0, count / 2, count - 1};
    sample.erase(std::unique(sample.begin(), sample.end()), sample.end());
    return sample;
}

// What the walks learnt of each row, by row number, and the bookmarks of the
// sampled rows (in the order SampleRows gives them).
struct WalkedRows {
    std::vector<size_t> readings;
    std::vector<db::TBookmark> bookmarks;
};

WalkedRows WalkForwards(TCsvDataSet& table) {
    WalkedRows rows;
    const size_t count = static_cast<size_t>(table.RecordCount());
    const std::vector<int> sample = SampleRows(static_cast<int>(count));
    for (table.MoveFirst(); !table.AtEnd(); table.MoveNext()) {
        Check(rows.readings.size() < count, "the forward walk finds more rows than the table counts");
        Check(table.RowNumber() == static_cast<int>(rows.readings.size()), "a row number out of walking order");
        if (rows.bookmarks.size() < sample.size() &&
            sample[rows.bookmarks.size()] == static_cast<int>(rows.readings.size())) {
            rows.bookmarks.push_back(table.GetBookmark());
        }
        rows.readings.push_back(ReadCurrentRow(table));
    }
    Check(rows.readings.size() == count, "the forward walk misses rows");
    return rows;
}

void WalkBackwards(TCsvDataSet& table, const WalkedRows& rows) {
    size_t next = rows.readings.size();
    for (table.MoveLast(); !table.AtStart(); table.MovePrior()) {
        Check(next > 0, "the backward walk finds more rows than the forward walk");
        --next;
        Check(table.RowNumber() == static_cast<int>(next), "a row number out of walking order backwards");
        Check(ReadCurrentRow(table) == rows.readings[next], "a row reads differently backwards");
    }
    Check(next == 0, "the backward walk misses rows");
}

void VisitBookmarks(TCsvDataSet& table, const WalkedRows& rows) {
    const std::vector<int> sample = SampleRows(static_cast<int>(rows.readings.size()));
    for (size_t taken = 0; taken < sample.size(); ++taken) {
        const int row = sample[taken];
        const db::TBookmark& bookmark = rows.bookmarks[taken];
        Check(table.BookmarkValid(bookmark), "a bookmark of a row is not valid");
        table.GotoBookmark(bookmark);
        Check(table.RowNumber() == row, "a bookmark leads to another row");
        Check(ReadCurrentRow(table) == rows.readings[static_cast<size_t>(row)], "a row reads differently by bookmark");
        const db::TBookmark here = table.GetBookmark();
        Check(table.CompareBookmarks(here, bookmark) == 0, "a bookmark differs from itself");
        const db::TBookmark& first = rows.bookmarks.front();
        const int order = table.CompareBookmarks(first, bookmark);
        Check(row == 0 ? order == 0 : order < 0, "bookmarks out of row order");
    }
}

void SetRowNumbers(TCsvDataSet& table, const WalkedRows& rows) {
    const int count = static_cast<int>(rows.readings.size());
    for (int row : SampleRows(count)) {
        table.SetRowNumber(row);
        Check(table.RowNumber() == row, "setting the row number goes elsewhere");
        Check(ReadCurrentRow(table) == rows.readings[static_cast<size_t>(row)], "a row reads differently by number");
    }
    // Outside the rows: ignored.
    for (int outside : {-1, count}) {
        const int before = count > 0 ? table.RowNumber() : -1;
        table.SetRowNumber(outside);
        if (count > 0) Check(table.RowNumber() == before, "a row number outside the rows moved the cursor");
    }
}

// A field whose name locate takes as one name: no list separator in it.
bool LocatableName(const std::string& name) { return !name.empty() && name.find_first_of(",;") == std::string::npos; }

// A text value that locate must find in its row or an earlier one: read
// whole (shorter than the field, so not cut).
bool FindableText(const db::TField& field, const std::string& text) {
    return field.DataType() == db::TFieldType::ftString && !field.IsNull() &&
           static_cast<int>(text.size()) < field.Size() && LocatableName(field.FieldName());
}

db::Variant ValueOf(const db::TField& field) {
    if (field.IsNull()) return db::Variant();
    switch (field.DataType()) {
        case db::TFieldType::ftInteger: return dynamic_cast<const db::TIntegerField&>(field).AsInteger();
        case db::TFieldType::ftLargeint: return dynamic_cast<const db::TLargeintField&>(field).AsLargeInt();
        case db::TFieldType::ftFloat: return dynamic_cast<const db::TFloatField&>(field).AsFloat();
        case db::TFieldType::ftBoolean: return dynamic_cast<const db::TBooleanField&>(field).AsBoolean();
        case db::TFieldType::ftDateTime:
            return db::DateTimeValue{dynamic_cast<const db::TDateTimeField&>(field).AsDateTime()};
        case db::TFieldType::ftString:
        case db::TFieldType::ftUnknown: break;
    }
    return field.FieldAsString();
}

constexpr db::TLocateOptions kAllOptions[] = {{false, false}, {true, false}, {false, true}, {true, true}};

// Locates values read from a row by the fields named, with every combination
// of options; aborts with notFound when a findable value is not found, and
// with passed when locate stops past the row that holds it.
void LocateRead(TCsvDataSet& table, const std::string& names, const db::Variant& values, bool findable, int row,
                const char* notFound, const char* passed) {
    for (const db::TLocateOptions& options : kAllOptions) {
        Tolerating([&] {
            const bool found = table.Locate(names, values, options);
            if (findable) {
                Check(found, notFound);
                Check(table.RowNumber() <= row, passed);
            }
        });
    }
}

// A search made already: the fields' names, the values, and whether they
// had to be found.
struct Search {
    std::string names;
    db::Variant values;
    bool findable;
};

// Locates the values of the sampled rows. Each locate may scan every row: the
// first fields, and two pairs of them, keep a large file fast. A search made
// for an earlier row is not made again (rows often repeat their values): the
// table does not change, so locate stops where it stopped then, at or before
// that earlier row, and so before this one.
void LocateReadValues(TCsvDataSet& table, const WalkedRows& rows) {
    const int fieldCount = std::min(table.FieldCount(), 8);
    std::vector<Search> made;
    const auto locate = [&](const std::string& names, const db::Variant& values, bool findable, int row,
                            const char* notFound, const char* passed) {
        for (const Search& search : made) {
            if (search.findable == findable && search.names == names && search.values == values) return;
        }
        LocateRead(table, names, values, findable, row, notFound, passed);
        made.push_back({names, values, findable});
    };
    for (int row : SampleRows(static_cast<int>(rows.readings.size()))) {
        // The values of the row, read before any locate moves the cursor.
        table.SetRowNumber(row);
        std::vector<db::Variant> values;
        std::vector<bool> findable;
        for (int i = 0; i < fieldCount; ++i) {
            const db::TField& field = table.Fields(i);
            values.push_back(ValueOf(field));
            findable.push_back(FindableText(field, field.FieldAsString()));
        }
        for (int i = 0; i < fieldCount; ++i)
            locate(table.Fields(i).FieldName(), values[static_cast<size_t>(i)], findable[static_cast<size_t>(i)], row,
                   "a text read from a row is not found", "locate passes the row that holds the text");
        std::vector<int> pairs;  // first fields of the pairs
        if (fieldCount >= 2) pairs.push_back(0);
        if (fieldCount >= 3) pairs.push_back(fieldCount - 2);
        for (int first : pairs) {
            const auto a = static_cast<size_t>(first);
            const db::Variant pair(std::vector<db::Variant>{values[a], values[a + 1]});
            for (const char* between : {";", ","}) {
                const std::string names =
                    table.Fields(first).FieldName() + between + table.Fields(first + 1).FieldName();
                locate(names, pair, findable[a] && findable[a + 1], row, "two texts read from a row are not found",
                       "locate passes the row that holds the texts");
            }
        }
    }
}

void ReadRowTexts(TCsvDataSet& table, const WalkedRows& rows) {
    const int count = static_cast<int>(rows.readings.size());
    const int fieldCount = table.FieldCount();
    std::vector<int> sample = SampleRows(count);
    // A negative row means the last one; past the rows is refused.
    sample.push_back(-1);
    sample.push_back(count);
    for (int row : sample) {
        Tolerating([&] { static_cast<void>(table.RowText(row)); });
        for (int column = -1; column <= fieldCount + 1; ++column) {
            // Past the rows every column is refused alike: a few of them
            // show it (each refusal is an exception, which costs).
            if (row == count && column > 0 && column < fieldCount) continue;
            Tolerating([&] { static_cast<void>(table.ColumnTextOfRow(row, column)); });
        }
    }
    if (count > 0) {
        table.SetRowNumber(count - 1);
        Tolerating(
            [&] { Check(table.CurrentRowText() == table.RowText(count - 1), "the current row's text differs"); });
    }
    static_cast<void>(table.HeaderRow());
    static_cast<void>(table.HeaderText());
}

// A typed value as the loop's row reads it (from the value texts made with
// the row) and as the field reads its data form, the framework's way.
template <class T, class Data = T>
void CompareTypedRead(const csvtable::CsvRow& row, const db::TField& field, int index) {
    Data data{};
    const bool hasData = field.GetData(&data);
    const std::optional<T> value = row.Get<T>(index);
    Check(value.has_value() == hasData, "a typed read of the row differs from the field's");
    if constexpr (std::is_same_v<T, double>) {
        // NaN is no value equal to itself.
        Check(!value || *value == static_cast<T>(data) || (*value != *value && data != data),
              "a typed read of the row differs from the field's");
    } else if constexpr (std::is_same_v<T, db::DateTimeValue>) {
        Check(!value || value->value == csvtable::CsvRowValue<db::DateTimeValue>::FromData(data).value,
              "a typed read of the row differs from the field's");
    } else {
        Check(!value || *value == static_cast<T>(data), "a typed read of the row differs from the field's");
    }
}

// The loop over the rows reads every text field twice, as a view of the row
// and as a copy: the two agree, and the row's first view still reads the same
// once all of them were read. Typed fields read as their fields read them.
void CompareRowViews(TCsvDataSet& table) {
    for (const auto& row : table.Rows()) {
        std::optional<std::string_view> first;
        std::string firstText;
        for (int i = 0; i < table.FieldCount(); ++i) {
            const db::TField& field = table.Fields(i);
            switch (field.DataType()) {
                case db::TFieldType::ftInteger: CompareTypedRead<std::int32_t>(row, field, i); break;
                case db::TFieldType::ftLargeint: CompareTypedRead<std::int64_t>(row, field, i); break;
                case db::TFieldType::ftFloat: CompareTypedRead<double>(row, field, i); break;
                case db::TFieldType::ftBoolean: CompareTypedRead<bool, std::int16_t>(row, field, i); break;
                case db::TFieldType::ftDateTime: CompareTypedRead<db::DateTimeValue, double>(row, field, i); break;
                default: break;
            }
            if (field.DataType() != db::TFieldType::ftString) continue;
            const std::optional<std::string_view> view = row.Get<std::string_view>(i);
            const std::optional<std::string> text = row.Get<std::string>(i);
            Check(view.has_value() == text.has_value() && (!view || *view == *text), "a view differs from the text");
            if (!first && view) {
                first = view;
                firstText = *text;
            }
        }
        if (first) Check(*first == firstText, "a view changed while its row was read");
    }
}

void WalkOpenTable(TCsvDataSet& table) {
    WalkedRows rows;
    Tolerating([&] { CompareRowViews(table); });
    Tolerating([&] { rows = WalkForwards(table); });
    if (rows.readings.size() != static_cast<size_t>(table.RecordCount())) return;  // a row refused to be read
    Tolerating([&] { WalkBackwards(table, rows); });
    Tolerating([&] { VisitBookmarks(table, rows); });
    Tolerating([&] { SetRowNumbers(table, rows); });
    Tolerating([&] { LocateReadValues(table, rows); });
    Tolerating([&] { ReadRowTexts(table, rows); });
}

// Reading leaves the folder as it was: the file's bytes and nothing beside it.
void CheckFolderUntouched(const test::InMemoryFileSystem& fileSystem, const std::string& name,
                          const std::string& content) {
    const std::map<std::string, std::string> entries = fileSystem.EntriesIn(TableFolder());
    const auto file = entries.find(name);
    Check(file != entries.end() && file->second == content, "reading the table changed its file");
    Check(entries.size() == 1, "reading the table left files beside it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    const fuzz::OpenWalkSettings settings = fuzz::DecodeOpenWalkSettings(input);
    const std::span<const uint8_t> content = fuzz::FileContentOf(input);
    // The file lives in memory: an input costs no disk work, and the walk
    // reads it through the same file system seam as a file on disk.
    const std::string name = "table.csv";
    const std::string path = TableFolder() + rtl::kPathDelim + name;
    const std::string written(content.begin(), content.end());
    test::InMemoryFileSystem fileSystem;
    fileSystem.AddFolder(TableFolder());
    fileSystem.AddFile(path, written);

    {
        TCsvDataSet table;
        fuzz::ApplySettings(settings, table);
        table.SetFileSystem(fileSystem);
        table.SetFileName(path);
        bool opened = false;
        Tolerating([&] {
            table.OpenTable();
            opened = true;
        });
        if (opened) {
            WalkOpenTable(table);
            Check(!table.Changed(), "reading the table marked it changed");
            table.CloseTable();
        } else {
            Check(!table.Active(), "a failed open left the table open");
        }
    }
    CheckFolderUntouched(fileSystem, name, written);
    return 0;
}
