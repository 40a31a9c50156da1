#include "tests/property/table_round_trip.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "csvtable/columns/types.h"
#include "csvtable/csv_dataset.h"
#include "db/boolean_field.h"
#include "db/date_time_field.h"
#include "db/float_field.h"
#include "db/integer_field.h"
#include "db/largeint_field.h"
#include "rtl/exception.h"
#include "rtl/file_operations.h"

namespace test {

uint32_t ByteChoices::Below(uint32_t bound) {
    uint32_t value = 0;
    // As many bytes as the bound needs, so that small choices cost one byte.
    for (uint32_t span = bound - 1; span > 0; span >>= 8) {
        value = (value << 8) | (position_ < size_ ? data_[position_++] : 0);
    }
    return bound == 0 ? 0 : value % bound;
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

struct Column {
    std::string name;
    const csvtable::CsvColumnType* type;
    int size;  // of a type with a length
};

struct Settings {
    char separator = ',';
    bool backslash = false;
    bool hasHeader = true;
    bool validateHeader = true;
    bool extendedHeader = false;
    // CsvFieldDef left empty: the definition comes from the file's first line.
    bool definitionFromFile = false;
    bool quotedLineBreaks = false;
    bool validateCells = false;
    int timeZoneCorrection = 0;
    // The export forms: texts of no value, and what the header's columns
    // that the definition does not name are (the hand-written header then
    // now and then names one).
    std::vector<std::string> missingValueTexts;
    csvtable::CsvExtraColumns extraColumns = csvtable::CsvExtraColumns::Refused;
    // The record length and the cells a record may hold.
    csvtable::CsvLimits limits;
    std::vector<Column> columns;
    std::string fieldDef;
};

std::string Shown(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte >= 127 || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string ShownRows(const Rows& rows) {
    std::string shown;
    for (const Row& row : rows) {
        shown += "  [";
        for (size_t i = 0; i < row.size(); ++i) shown += (i ? " | " : "") + Shown(row[i]);
        shown += "]\n";
    }
    return shown;
}

// The table with the lines it saves in view: the save streams its rows to
// the file, and must write exactly the lines WriteRowsToList gives.
class ListedTable : public csvtable::TCsvDataSet {
public:
    using TCustomCsvDataSet::WriteRowsToList;
};

class RoundTrip {
public:
    RoundTrip(Choices& choices, rtl::FileSystem& fileSystem, const std::string& folder, RoundTripCases cases,
              bool logSteps)
        : choices_(choices),
          fileSystem_(fileSystem),
          path_(folder + rtl::kPathDelim + "table.csv"),
          cases_(cases),
          logSteps_(logSteps) {}

    RoundTripResult Run() {
        ChooseSettings();
        if (fileSystem_.Probe(path_) != rtl::PathKind::Absent) fileSystem_.Remove(path_);
        if (!choices_.OneIn(3)) WriteHandWrittenFile();
        table_ = MakeTable();
        try {
            table_->OpenTable();
            model_ = ReadAll(*table_);
        } catch (const rtl::Exception& error) {
            Log("the file does not open or read: " + error.Message());
            return {};
        }
        Expect(table_->ByteOrderMark() == BytesOf(table_->GetFileName()).starts_with(kByteOrderMark),
               "ByteOrderMark does not say whether the file begins with one");
        Log([&] { return "opened with " + std::to_string(model_.size()) + " rows"; });
        // A second round changes a file that the table wrote itself.
        for (int round = choices_.OneIn(2) ? 2 : 1; round > 0; --round) {
            if (!ChangeSaveAndReread()) return failure_.empty() ? RoundTripResult{} : Failed();
        }
        return {std::string(), true};
    }

private:
    // Changes the open table, saves it, and reads the file with a fresh
    // table, which stays open for the next round; false when the round ended
    // early (a failure, or nothing left to prove).
    bool ChangeSaveAndReread() {
        const uint32_t steps = choices_.Below(14);
        for (uint32_t i = 0; i < steps && failure_.empty() && !abandoned_; ++i) {
            try {
                Step();
            } catch (const rtl::Exception& error) {
                Expect(false, "a step failed: " + error.Message());
            }
        }
        if (!failure_.empty() || abandoned_) return false;
        Expect(ReadAll(*table_) == model_, "the table shows other rows than it was given");
        if (!failure_.empty()) return false;
        table_->SetChanged(true);

        // The table writes the file its name resolves to (on Windows a
        // path with a drive).
        const std::string written = table_->GetFileName();
        std::string listed;
        try {
            rtl::TStringList lines;
            table_->WriteRowsToList(lines);
            listed = lines.Text();
        } catch (const rtl::Exception&) {
            // The save is refused too, below.
        }
        const std::string before = FileBytes();
        const bool hadMark = table_->ByteOrderMark();
        try {
            table_->CloseTable();
        } catch (const rtl::Exception& error) {
            Log("the save was refused: " + error.Message());
            Expect(FileBytes() == before, "a refused save changed the file");
            return false;
        }
        const std::string saved = BytesOf(written);
        Log([&] { return "saved:\n" + Shown(saved); });
        // A file read with a byte order mark is written with one, and so is
        // a first line that begins with its bytes (a read would drop them).
        const bool mark = hadMark || listed.starts_with(kByteOrderMark);
        Expect(saved == (mark ? std::string(kByteOrderMark) : "") + listed,
               [&] { return "the saved file is not the lines WriteRowsToList gives:\n" + Shown(listed); });
        table_ = MakeTable();
        try {
            table_->OpenTable();
        } catch (const rtl::Exception& error) {
            Expect(false, "the saved file does not open: " + error.Message());
            return false;
        }
        const Rows reread = ReadAll(*table_);
        // Where the header's undefined columns are text columns of their own,
        // the header of a list of rows may have named more of them, which the
        // saved file's header names too: they come after the table's own.
        const auto sameAsModel = [this](const Rows& rows) {
            if (settings_.extraColumns != csvtable::CsvExtraColumns::Text) return rows == model_;
            if (rows.size() != model_.size()) return false;
            for (size_t i = 0; i < rows.size(); ++i) {
                if (rows[i].size() < model_[i].size() ||
                    !std::equal(model_[i].begin(), model_[i].end(), rows[i].begin()))
                    return false;
            }
            return true;
        };
        Expect(sameAsModel(reread), [&] { return "the file reads back as\n" + ShownRows(reread); });
        if (failure_.empty()) model_ = reread;
        return failure_.empty();
    }

    // --- settings and columns

    void ChooseSettings() {
        static const char kSeparators[] = {',', ',', ';', '\t', ' ', '|', ':', 'Z', '7', '>', '\xA5', '.', '/'};
        settings_.separator = choices_.Pick(kSeparators);
        settings_.backslash = choices_.OneIn(2);
        if (cases_.headerCombinations) {
            settings_.hasHeader = choices_.OneIn(2);
            settings_.validateHeader = choices_.OneIn(2);
            settings_.extendedHeader = choices_.OneIn(2);
            settings_.definitionFromFile = choices_.OneIn(2);
        } else {
            settings_.hasHeader = !choices_.OneIn(4);
            settings_.validateHeader = !choices_.OneIn(5);
            settings_.extendedHeader = settings_.hasHeader && choices_.OneIn(4);
            settings_.definitionFromFile = settings_.extendedHeader && choices_.OneIn(3);
        }
        // A first line that is not matched may define typed columns too.
        if (cases_.firstLineVariants && settings_.hasHeader && !settings_.extendedHeader && !settings_.validateHeader &&
            choices_.OneIn(3)) {
            settings_.definitionFromFile = true;
        }
        settings_.timeZoneCorrection = static_cast<int>(choices_.Below(100000)) - 50000;
        const int count = choices_.OneIn(20) ? 70 + static_cast<int>(choices_.Below(10)) : 1 + choices_.Below(6);
        static const int kSizes[] = {80, 80, 1, 5, 300, 1000, 2047};
        const char mark = settings_.separator == ':' ? ';' : ':';
        for (int i = 0; i < count; ++i) {
            Column column;
            column.name = std::string("F") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26);
            // Names made of quotes, each of its own length, and a name that
            // stands in quotes itself.
            if (cases_.exportForms && choices_.OneIn(5)) {
                column.name =
                    choices_.OneIn(2) ? std::string(static_cast<size_t>(2 * (i + 1)), '"') : "\"" + column.name + "\"";
            }
            column.type = ChooseColumnType();
            column.size = column.type->hasLength ? choices_.Pick(kSizes) : 0;
            if (column.size != 0 && std::to_string(column.size).find(settings_.separator) != std::string::npos) {
                column.size = 80;
            }
            if (i > 0) settings_.fieldDef += settings_.separator;
            settings_.fieldDef += column.name;
            // A text column of the default length is now and then a bare name.
            const bool bare = column.type == &csvtable::TextColumnType() && column.size == 80 && !choices_.OneIn(3);
            if (!bare) {
                settings_.fieldDef += mark;
                settings_.fieldDef += column.type->character;
                if (column.type->hasLength) settings_.fieldDef += std::to_string(column.size);
            }
            settings_.columns.push_back(column);
        }
        if (cases_.loaderSettings) {
            settings_.quotedLineBreaks = choices_.OneIn(2);
            settings_.validateCells = choices_.OneIn(3);
        }
        if (cases_.exportForms) {
            static const std::vector<std::string> kMissing[] = {{}, {"NA"}, {"NA", "NaN", "NULL"}};
            settings_.missingValueTexts = choices_.Pick(kMissing);
            static const csvtable::CsvExtraColumns kExtra[] = {csvtable::CsvExtraColumns::Refused,
                                                               csvtable::CsvExtraColumns::Text,
                                                               csvtable::CsvExtraColumns::Ignored};
            settings_.extraColumns = choices_.Pick(kExtra);
            settings_.validateCells = choices_.OneIn(3);
            // Limits raised for longer records (the hand-written long cells
            // then load) and more cells, or lowered below a long cell.
            if (choices_.OneIn(3)) {
                static const int kLengths[] = {600, 4000, csvtable::kLargestRecordLength};
                static const int kCells[] = {80, 120, csvtable::kLargestRecordCells};
                settings_.limits.recordLength = choices_.Pick(kLengths);
                settings_.limits.recordCells = choices_.Pick(kCells);
            }
        }
        Log([&] {
            return "separator " + Shown(std::string(1, settings_.separator)) +
                   (settings_.backslash ? ", backslash mode" : "") + (settings_.hasHeader ? "" : ", no header row") +
                   (settings_.quotedLineBreaks ? ", quoted line breaks" : "") +
                   (settings_.validateCells ? ", cell values validated" : "") +
                   (settings_.validateHeader ? "" : ", header not matched") +
                   (settings_.extendedHeader ? ", extended header" : "") +
                   (settings_.definitionFromFile ? ", definition from the file" : "") +
                   (settings_.limits == csvtable::CsvLimits{}
                        ? ""
                        : ", records of " + std::to_string(settings_.limits.recordLength) + " bytes and " +
                              std::to_string(settings_.limits.recordCells) + " cells") +
                   ", columns " + Shown(settings_.fieldDef);
        });
    }

    // Every column type of the engine's table, text three times as likely as
    // each of the others. Without the export forms only the types that came
    // before the 64-bit integer are drawn, so that older inputs make the
    // choices they made.
    const csvtable::CsvColumnType* ChooseColumnType() {
        constexpr uint32_t kTextWeight = 3;
        constexpr uint32_t kTypesBeforeLargeint = 7;
        const auto& types = csvtable::kCsvColumnTypes;
        static_assert(&types[0] == &csvtable::TextColumnType(), "the weighting takes the text type first");
        static_assert(types[kTypesBeforeLargeint].fieldType == db::TFieldType::ftLargeint,
                      "the types drawn before the export forms are those in front of the 64-bit integer");
        const uint32_t drawn = cases_.exportForms ? static_cast<uint32_t>(std::size(types)) : kTypesBeforeLargeint;
        const uint32_t choice = choices_.Below(drawn + kTextWeight - 1);
        return &types[choice < kTextWeight ? 0 : choice - (kTextWeight - 1)];
    }

    std::unique_ptr<ListedTable> MakeTable() const {
        auto table = std::make_unique<ListedTable>();
        table->SetFileSystem(fileSystem_);
        table->SetFileName(path_);
        table->SetSeparator(settings_.separator);
        if (!settings_.definitionFromFile) table->SetCsvFieldDef(settings_.fieldDef);
        table->SetEnquoteBackslash(settings_.backslash);
        table->SetHasHeaderRow(settings_.hasHeader);
        table->SetValidateHeaderRow(settings_.validateHeader);
        table->SetExtendedHeaderInfo(settings_.extendedHeader);
        table->SetTimeZoneCorrection(settings_.timeZoneCorrection);
        table->SetQuotedLineBreaks(settings_.quotedLineBreaks);
        table->SetMissingValueTexts(settings_.missingValueTexts);
        table->SetExtraHeaderColumns(settings_.extraColumns);
        table->SetMaxRecordLength(settings_.limits.recordLength);
        table->SetMaxRecordCells(settings_.limits.recordCells);
        // Opening checks the file's cells, not those of rows a list added,
        // which the file then holds.
        table->SetValidateCellValues(settings_.validateCells && !listRowsAdded_);
        return table;
    }

    // --- a file written by hand

    std::string RandomCell() {
        static const char* const kPieces[] = {
            "a",     "Zz", " ",  "\t",  "\"",       "\"\"", "\\",  "\\n", ",",        ";",    "|",
            ">>",    "12", "-7", "1.5", "386D4380", "0",    "$1F", "x y", "\x82\xa0", "\xA5", "2005/01/31 12:34:56",
            "abc\"", ":",  "'",  "#"};
        std::string cell;
        for (uint32_t n = choices_.Below(5); n > 0; --n) cell += choices_.Pick(kPieces);
        if (choices_.OneIn(40)) cell += std::string(choices_.Below(2100), 'w');
        if (cases_.exportForms && choices_.OneIn(3)) {
            // Typed values as other programs write them.
            static const char* const kExported[] = {"\"12\"",
                                                    "NA",
                                                    "NaN",
                                                    "NULL",
                                                    "True",
                                                    "FALSE",
                                                    "true",
                                                    "\"TRUE\"",
                                                    "\"\"",
                                                    "\"1.5\"",
                                                    "\"-7\"",
                                                    "9223372036854775807",
                                                    "-9223372036854775808",
                                                    "3000000000",
                                                    "2023-03-28T11:12:15Z",
                                                    "2023-03-28T11:12:15.678+09:00",
                                                    "\"2005/01/31\"",
                                                    "2023-03-28 11:12:15.5"};
            cell = choices_.Pick(kExported);
        }
        if (cases_.loaderSettings && choices_.OneIn(5)) {
            static const char* const kQuotedBreaks[] = {"\"a\r\nb\"", "\"\n\"", "\"x\ry\"", "\"1\r\n\r\n2\""};
            cell += choices_.Pick(kQuotedBreaks);
        }
        return cell;
    }

    std::string RandomLine(int cells) {
        if (choices_.OneIn(15)) return ">>special";
        if (choices_.OneIn(15)) return std::string();
        std::string line;
        for (int i = 0; i < cells; ++i) {
            if (i > 0) line += settings_.separator;
            line += RandomCell();
        }
        return line;
    }

    std::string HandWrittenHeader() {
        if (settings_.extendedHeader || settings_.definitionFromFile) return settings_.fieldDef;
        std::vector<std::string> names;
        for (const Column& column : settings_.columns) {
            std::string name = column.name;
            if (choices_.OneIn(4)) name[0] = 'f';  // names match with letter case ignored
            const bool blankSeparates = settings_.separator == ' ' || settings_.separator == '\t';
            if (!blankSeparates && choices_.OneIn(6)) name = " " + name + "\t";
            names.push_back(name);
        }
        for (size_t i = names.size(); i > 1; --i)
            std::swap(names[i - 1], names[choices_.Below(static_cast<uint32_t>(i))]);
        if (names.size() > 1 && choices_.OneIn(4))
            names.erase(names.begin() + choices_.Below(static_cast<uint32_t>(names.size())));
        if (names.size() < 79 && choices_.OneIn(4))
            names.insert(names.begin() + choices_.Below(static_cast<uint32_t>(names.size()) + 1), names[0]);
        // A column of the file the definition does not name.
        if (settings_.extraColumns != csvtable::CsvExtraColumns::Refused && names.size() < 79 && choices_.OneIn(2)) {
            static const char* const kExtraNames[] = {"Extra", "\"Quoted extra\"", "\"\"\"\"\"\""};
            names.insert(names.begin() + choices_.Below(static_cast<uint32_t>(names.size()) + 1),
                         choices_.Pick(kExtraNames));
        }
        std::string header;
        for (size_t i = 0; i < names.size(); ++i) header += (i ? std::string(1, settings_.separator) : "") + names[i];
        return header;
    }

    void WriteHandWrittenFile() {
        static const char* const kBreaks[] = {"\r\n", "\n", "\r"};
        std::string content;
        if (settings_.hasHeader) content += HandWrittenHeader() + "\r\n";
        const int columns = static_cast<int>(settings_.columns.size());
        // Now and then a longer file: rows are found again from checkpoints
        // every few dozen lines.
        const uint32_t lines = cases_.longFiles && choices_.OneIn(3) ? 30 + choices_.Below(100) : choices_.Below(7);
        for (uint32_t rows = lines; rows > 0; --rows) {
            content += RandomLine(static_cast<int>(choices_.Below(static_cast<uint32_t>(columns) + 3)));
            content += choices_.Pick(kBreaks);
        }
        if (cases_.firstLineVariants && choices_.OneIn(3)) content.insert(0, kByteOrderMark);
        rtl::WriteFileReplacing(fileSystem_, path_, content);
        Log([&] { return "hand-written file:\n" + Shown(content); });
    }

    std::string FileBytes() const { return BytesOf(path_); }
    std::string BytesOf(const std::string& path) const {
        if (fileSystem_.Probe(path) == rtl::PathKind::Absent) return std::string();
        return std::string(rtl::ReadFileText(fileSystem_, path).View());
    }

    // --- values as the table shows them

    // "D" and the value's bytes as they are (a report shows them escaped):
    // the token of a typed value then fits the string itself, with no
    // allocation for every field of every row read.
    static std::string DataToken(const void* data, size_t size) {
        std::string token(1, 'D');
        token.append(static_cast<const char*>(data), size);
        return token;
    }

    static std::string Token(const db::TField& field) {
        // Appended rather than "S" + text, which g++ 12 wrongly warns about.
        if (field.DataType() == db::TFieldType::ftString) return std::string("S").append(field.FieldAsString());
        // Typed values are a few bytes: read into the stack, not the heap.
        alignas(double) unsigned char small[16];
        std::vector<unsigned char> large;
        const auto size = static_cast<size_t>(field.DataSize());
        if (size > sizeof small) large.resize(size);
        unsigned char* const data = large.empty() ? small : large.data();
        // Most fields hold a value: read once; without one, a cell with no
        // text (null) and one whose text gives no value differ.
        if (field.GetData(data)) return DataToken(data, size);
        return field.IsNull() ? "null" : "unreadable";
    }

    static Row ReadCurrent(csvtable::TCsvDataSet& table) {
        Row row;
        row.reserve(static_cast<size_t>(table.FieldCount()));
        for (int i = 0; i < table.FieldCount(); ++i) row.push_back(Token(table.Fields(i)));
        return row;
    }

    static Rows ReadAll(csvtable::TCsvDataSet& table) {
        Rows rows;
        for (table.MoveFirst(); !table.AtEnd(); table.MoveNext()) rows.push_back(ReadCurrent(table));
        // The loop over the rows reads every text field as a view of the row:
        // the texts the fields give.
        for (const auto& row : table.Rows()) {
            for (int i = 0; i < table.FieldCount(); ++i) {
                if (table.Fields(i).DataType() != db::TFieldType::ftString) continue;
                if (row.Get<std::string_view>(i).value_or("") != table.Fields(i).FieldAsString()) {
                    throw std::logic_error("row " + std::to_string(row.RowNumber()) + ": the view of field " +
                                           std::to_string(i) + " differs from its text");
                }
            }
        }
        return rows;
    }

    // --- changes

    std::string RandomText(int size) {
        static const char* const kPieces[] = {"a",    "Q",    " ",    "\t",   ",",    ";",        "\"",  "\\",
                                              "\r",   "\n",   "\r\n", ">>",   ">",    "n",        "\\n", "\x01",
                                              "\x1f", "\x7f", "\x80", "\xA5", "\xff", "\x82\xa0", "7",   ".",
                                              ":",    "Z",    "|",    "/",    "'",    "#",        "<<"};
        std::string text;
        if (choices_.OneIn(8)) return text;
        static const char* const kLeadingMarks[] = {">>", ">", "#", "'", "\"", " ", "\t", "\\"};
        if (choices_.OneIn(6)) text = choices_.Pick(kLeadingMarks);
        if (cases_.firstLineVariants && choices_.OneIn(12)) text.insert(0, kByteOrderMark);
        for (uint32_t n = choices_.Below(8); n > 0; --n) text += choices_.Pick(kPieces);
        if (choices_.OneIn(3)) text += settings_.separator;
        if (choices_.OneIn(10)) {
            // Long values bring rows to the limit of a line.
            text += std::string(choices_.Below(static_cast<uint32_t>(size) + 1), 'L');
            if (choices_.OneIn(2)) text += " ";
        }
        return text.substr(0, static_cast<size_t>(size));
    }

    double RandomDate(csvtable::CsvColumnKind kind) {
        // Hexadecimal seconds hold 1970 to 2106; text dates 1900 to 3999.
        const bool hex = HoldsHexSeconds(kind);
        const double first = hex ? 25569.0 - 400 : 0.0;
        const double span = hex ? 50000.0 : 766000.0;
        const double day = first + choices_.Below(static_cast<uint32_t>(span));
        return day + choices_.Below(86400) / 86400.0;
    }

    static bool HoldsHexSeconds(csvtable::CsvColumnKind kind) {
        switch (kind) {
            case csvtable::CsvColumnKind::DateTimeHex:
            case csvtable::CsvColumnKind::DateTimeHexCorrected: return true;
            case csvtable::CsvColumnKind::DateTimeText:
            case csvtable::CsvColumnKind::Text:
            case csvtable::CsvColumnKind::NumberOrTruth:
            case csvtable::CsvColumnKind::LargeInteger:
            case csvtable::CsvColumnKind::Count: return false;
        }
        return false;
    }

    // Writes a random value of the column's type into its field: what tells
    // the log, and expected the token the field reads right after. Text,
    // integers and truth values read back as they were written (text's token
    // is set already before the write); floats and date-times as their cell
    // text rounds them, so that they leave expected empty.
    void WriteValue(db::TField& field, const Column& column, std::string& what, std::string& expected) {
        switch (column.type->fieldType) {
            case db::TFieldType::ftString: {
                const std::string value = RandomText(column.size);
                if (logSteps_) what = Shown(value);
                expected = std::string("S").append(value);
                field.SetFieldAsString(value);
                return;
            }
            case db::TFieldType::ftInteger: {
                const auto value = static_cast<int32_t>(choices_.Below(0xFFFFFFFFu) - 0x7FFFFFFF);
                what = std::to_string(value);
                dynamic_cast<db::TIntegerField&>(field).SetAsInteger(value);
                expected = DataToken(&value, sizeof value);
                return;
            }
            case db::TFieldType::ftLargeint: {
                // Both ends and the values beyond 32 bits and beyond a double's 53.
                static const int64_t kEdges[] = {
                    INT64_MIN,       INT64_MAX, int64_t{1} << 53, (int64_t{1} << 53) + 1, -(int64_t{1} << 31) - 1,
                    int64_t{1} << 31};
                const int64_t value = choices_.OneIn(2)
                                          ? choices_.Pick(kEdges)
                                          : static_cast<int64_t>((uint64_t{choices_.Below(0xFFFFFFFFu)} << 32) |
                                                                 choices_.Below(0xFFFFFFFFu));
                what = std::to_string(value);
                dynamic_cast<db::TLargeintField&>(field).SetAsLargeInt(value);
                expected = DataToken(&value, sizeof value);
                return;
            }
            case db::TFieldType::ftFloat: {
                static const double kFloats[] = {0.0, -0.0, 1.5, -2.25, 1e15, 1e-5, 123456789012345.0, 0.1, 1e300};
                const double value = choices_.OneIn(2) ? choices_.Pick(kFloats)
                                                       : (static_cast<double>(choices_.Below(2000000)) - 1e6) / 64.0;
                what = std::to_string(value);
                dynamic_cast<db::TFloatField&>(field).SetAsFloat(value);
                return;
            }
            case db::TFieldType::ftBoolean: {
                const bool value = choices_.OneIn(2);
                what = value ? "true" : "false";
                dynamic_cast<db::TBooleanField&>(field).SetAsBoolean(value);
                const int16_t data = value ? -1 : 0;
                expected = DataToken(&data, sizeof data);
                return;
            }
            case db::TFieldType::ftDateTime: {
                const double value = RandomDate(column.type->kind);
                what = std::to_string(value);
                dynamic_cast<db::TDateTimeField&>(field).SetAsDateTime(value);
                return;
            }
            case db::TFieldType::ftUnknown:
                // No column type has it: the engine's table says so as it compiles.
                return;
        }
    }

    // Writes one random value into a field of the record being edited.
    void WriteRandomValue(Row& row) {
        // The defined columns only: those the header adds come after them.
        const int index = static_cast<int>(choices_.Below(static_cast<uint32_t>(settings_.columns.size())));
        db::TField& field = table_->Fields(index);
        const Column& column = settings_.columns[static_cast<size_t>(index)];
        const bool isText = column.type->fieldType == db::TFieldType::ftString;
        const bool changedBefore = table_->Changed();
        std::string expected;
        std::string what;
        try {
            if (choices_.OneIn(10)) {
                what = "null";
                field.Clear();
                expected = isText ? "S" : "null";
            } else {
                WriteValue(field, column, what, expected);
            }
        } catch (const rtl::Exception& error) {
            Log("    " + column.name + " := " + what + " refused: " + error.Message());
            if (isText && !expected.empty()) {
                Expect(RefusalIsJustified(row, expected.substr(1), error.Message()),
                       "a text value was refused without cause: " + error.Message());
            }
            Expect(Token(field) == row[static_cast<size_t>(index)], "a refused write changed the field");
            Expect(table_->Changed() == changedBefore, "a refused write set Changed");
            return;
        }
        Log([&] { return "    " + column.name + " := " + what; });
        const std::string shown = Token(field);
        if (!expected.empty()) {
            Expect(shown == expected, [&] { return "the field reads " + Shown(shown) + " right after the write"; });
        }
        row[static_cast<size_t>(index)] = shown;
    }

    // Every text value has a cell text that reads back as itself, but for a
    // line break outside backslash mode and a row that would grow too long;
    // a cell after an open quote of a typed cell has no place either.
    bool RefusalIsJustified(const Row& row, const std::string& value, const std::string& message) const {
        const bool breaksStored = settings_.backslash || settings_.quotedLineBreaks;
        if (!breaksStored && value.find_first_of("\r\n") != std::string::npos) return true;
        if (message.find("ends inside an open quote") != std::string::npos) return true;
        if (message.rfind("CSV string is too long", 0) != 0) return false;
        size_t rowBytes = 2 * value.size() + 3 + storedRowBytes_;
        for (const std::string& token : row) rowBytes += 2 * token.size() + 3;
        return rowBytes >= static_cast<size_t>(settings_.limits.recordLength);
    }

    // Fills the record being edited or inserted, then posts or cancels it;
    // true when the row was posted.
    bool FillAndPost(Row& row) {
        for (uint32_t writes = 1 + choices_.Below(3); writes > 0 && failure_.empty(); --writes) WriteRandomValue(row);
        if (choices_.OneIn(6)) {
            table_->CancelRow();
            Log("    cancelled");
            return false;
        }
        try {
            table_->PostRow();
        } catch (const rtl::Exception& error) {
            Log("    post refused: " + error.Message());
            table_->CancelRow();
            return false;
        }
        Expect(ReadCurrent(*table_) == row, "the posted row reads otherwise");
        return true;
    }

    void Step() {
        const int rows = static_cast<int>(model_.size());
        const uint32_t kind = choices_.Below(12);
        if (kind < 5 && rows > 0) {
            const int at = static_cast<int>(choices_.Below(static_cast<uint32_t>(rows)));
            Log([&] { return "edit row " + std::to_string(at); });
            table_->SetRowNumber(at);
            table_->EditRow();
            storedRowBytes_ = table_->RowText(at).size();
            Row row = ReadCurrent(*table_);
            Expect(row == model_[static_cast<size_t>(at)], "the row to edit reads otherwise");
            if (FillAndPost(row)) model_[static_cast<size_t>(at)] = row;
        } else if (kind < 8) {
            Log("append");
            storedRowBytes_ = 0;
            table_->AppendRow();
            Row row = ReadCurrent(*table_);
            if (FillAndPost(row)) model_.push_back(row);
        } else if (kind < 10) {
            const int at = rows > 0 ? static_cast<int>(choices_.Below(static_cast<uint32_t>(rows))) : 0;
            Log([&] { return "insert at row " + std::to_string(at); });
            if (rows > 0) table_->SetRowNumber(at);
            storedRowBytes_ = 0;
            table_->InsertRow();
            Row row = ReadCurrent(*table_);
            if (FillAndPost(row)) model_.insert(model_.begin() + at, row);
        } else if (kind < 11 && rows > 0) {
            const int at = static_cast<int>(choices_.Below(static_cast<uint32_t>(rows)));
            Log([&] { return "delete row " + std::to_string(at); });
            table_->SetRowNumber(at);
            table_->DeleteRow();
            model_.erase(model_.begin() + at);
        } else {
            AddRowsFromList();
        }
    }

    void AddRowsFromList() {
        rtl::TStringList lines;
        if (settings_.hasHeader) lines.Add(settings_.extendedHeader ? settings_.fieldDef : HandWrittenHeader());
        for (uint32_t n = 1 + choices_.Below(3); n > 0; --n) {
            lines.Add(
                RandomLine(static_cast<int>(choices_.Below(static_cast<uint32_t>(settings_.columns.size()) + 2))));
        }
        Log([&] { return "add rows from a list:\n" + Shown(lines.Text()); });
        try {
            table_->AddRowsFromList(lines);
        } catch (const rtl::Exception& error) {
            Log("    refused: " + error.Message());
            Expect(ReadAll(*table_) == model_, "a refused list changed the rows");
            return;
        }
        // Rows from a list are not a change of their own; the owner saves them.
        table_->SetChanged(true);
        listRowsAdded_ = true;
        try {
            model_ = ReadAll(*table_);
        } catch (const rtl::Exception& error) {
            // The list's header may not match; reading then fails, and so
            // would every later step: the round trip has nothing to prove.
            Log("    rows unreadable: " + error.Message());
            abandoned_ = true;
        }
    }

    // --- reporting

    // The log and the failure's text are built only when they are wanted (a
    // text, or a function that makes it): a round trip that passes, which is
    // nearly every one, spends nothing on either.
    template <typename Text>
    static std::string Made(Text&& text) {
        if constexpr (std::is_invocable_v<Text>) {
            return text();
        } else {
            return std::string(std::forward<Text>(text));
        }
    }
    template <typename Line>
    void Log(Line&& line) {
        if (logSteps_) log_ += Made(std::forward<Line>(line)) + "\n";
    }
    template <typename What>
    void Expect(bool holds, What&& what) {
        if (!holds && failure_.empty()) failure_ = Made(std::forward<What>(what));
    }
    RoundTripResult Failed() {
        return {log_ + "FAILED: " + failure_ + "\nexpected rows:\n" + ShownRows(model_), false};
    }

    Choices& choices_;
    rtl::FileSystem& fileSystem_;
    const std::string path_;
    const RoundTripCases cases_;
    const bool logSteps_;
    Settings settings_;
    std::unique_ptr<ListedTable> table_;
    Rows model_;
    std::string log_;
    std::string failure_;
    bool abandoned_ = false;
    bool listRowsAdded_ = false;
    // The stored text of the row being edited: cells that no column reads
    // count towards its length too.
    size_t storedRowBytes_ = 0;
};

}  // namespace

RoundTripResult RunTableRoundTrip(Choices& choices, rtl::FileSystem& fileSystem, const std::string& folder,
                                  RoundTripCases cases, bool logSteps) {
    return RoundTrip(choices, fileSystem, folder, cases, logSteps).Run();
}

}  // namespace test
