#include "tests/fuzz/open_walk_settings.h"

#include <array>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "csvtable/columns/types.h"

namespace fuzz {

namespace {

// The corrections a "-" column adds: none, common zones, one second either
// way, a year, and the ends of the 32-bit range where the seconds wrap.
constexpr std::array<int, 8> kTimeZoneCorrections = {
    0, 32400, -18000, 1, -1, 365 * 86400, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};

// One definition entry: a name and the text after the type mark (none: a
// plain name).
struct Entry {
    std::string name;
    std::optional<std::string> type = std::nullopt;
};

std::vector<Entry> ManyTextColumns() {
    // One less than the most columns a definition may have.
    std::vector<Entry> entries;
    for (int i = 1; i <= 79; ++i) {
        Entry entry{"C"};
        entry.name += std::to_string(i);
        entries.push_back(entry);
    }
    return entries;
}

// A plain name, then a column of every type of the engine's table, the text
// type last with a length: "ID;I:%;F:&;B:!;D:@;H:#;Z:-;S:$20". The columns
// carry the names the seeds' headers give them; a type the seeds do not know
// yet is named by its character's code ("T42" for "*").
std::vector<Entry> EveryColumnType() {
    static constexpr std::pair<char, const char*> kSeedNames[] = {{'%', "I"}, {'&', "F"}, {'!', "B"}, {'@', "D"},
                                                                  {'#', "H"}, {'-', "Z"}, {'$', "S"}};
    const auto entryOf = [](const csvtable::CsvColumnType& type) {
        // Appended rather than "T" + code, which g++ 12 wrongly warns about.
        Entry entry{std::string("T").append(std::to_string(static_cast<unsigned char>(type.character)))};
        for (const auto& [character, name] : kSeedNames)
            if (character == type.character) entry.name = name;
        entry.type = std::string(1, type.character) + (type.hasLength ? "20" : "");
        return entry;
    };
    std::vector<Entry> entries{{"ID"}};
    for (const csvtable::CsvColumnType& type : csvtable::kCsvColumnTypes)
        if (&type != &csvtable::TextColumnType()) entries.push_back(entryOf(type));
    entries.push_back(entryOf(csvtable::TextColumnType()));
    return entries;
}

const std::vector<std::vector<Entry>>& Definitions() {
    static const std::vector<std::vector<Entry>> definitions = {
        // Empty: the definition is taken from the file.
        {},
        // The application closer's list.
        {{"APPLICATIONNAME"}, {"CLASSNAME"}, {"MUTEX"}},
        // Every type character.
        EveryColumnType(),
        // Text lengths: tiny, beyond a line, the framework's largest, the
        // letter that means text, unreadable and hexadecimal lengths, zero;
        // a length on a typed column is ignored.
        {{"S1", "$1"},
         {"BIG", "$2048"},
         {"MAX", "$8192"},
         {"WIDE", "Wide"},
         {"ABC", "$abc"},
         {"HEX", "$$1F"},
         {"ZERO", "$0"},
         {"N", "%10"}},
        {{"ID"}, {"NAME"}},
        ManyTextColumns(),
        {{"A"}},
        // A text column first, typed ones after it.
        {{"NAME"}, {"WHEN", "@"}, {"COUNT", "%"}, {"STAMP", "-"}, {"OK", "!"}},
    };
    return definitions;
}

// Names for CsvKeyDef when the definition comes from the file.
const std::vector<Entry> kFileDefinitionKeys = {{"ID"}, {"NAME"}};

char SeparatorOf(uint8_t byte) {
    static constexpr char kPlain[] = {',', ';', '\t', ' ', '|', ':'};
    const int kind = byte % 9;
    const int which = byte / 9;
    if (kind < 6) return kPlain[kind];
    if (kind == 6) return static_cast<char>('a' + which % 26);
    if (kind == 7) return static_cast<char>('A' + which % 26);
    return static_cast<char>(0x80 + which * 127 / 27);  // kind 8 reaches which 27: 0xFF
}

std::string DefinitionText(const std::vector<Entry>& entries, char separator) {
    const char mark = separator == ':' ? ';' : ':';
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += separator;
        text += entries[i].name;
        if (entries[i].type) {
            text += mark;
            text += *entries[i].type;
        }
    }
    return text;
}

std::string KeyText(const std::vector<Entry>& entries, int choice, char separator) {
    const std::vector<Entry>& names = entries.empty() ? kFileDefinitionKeys : entries;
    switch (choice) {
        case 1: return names.front().name;
        case 2: {
            std::string two = names.front().name;
            two += separator;
            two += names[names.size() > 1 ? 1 : 0].name;
            return two;
        }
        case 3: {
            std::string lower = names.back().name;
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            return lower;
        }
        default: return {};
    }
}

}  // namespace

OpenWalkSettings DecodeOpenWalkSettings(std::span<const uint8_t> input) {
    std::array<uint8_t, kSettingsBytes> bytes{};
    for (size_t i = 0; i < kSettingsBytes && i < input.size(); ++i) bytes[i] = input[i];

    OpenWalkSettings settings;
    settings.separator = SeparatorOf(bytes[0]);
    settings.enquoteBackslash = bytes[1] & 1;
    settings.hasHeaderRow = bytes[1] & 2;
    settings.validateHeaderRow = bytes[1] & 4;
    settings.extendedHeaderInfo = bytes[1] & 8;
    settings.caseInsensitive = bytes[1] & 16;
    settings.loadsFromFile = bytes[1] & 32;
    static constexpr int kBufferCounts[] = {1, 2, 3, 8};
    settings.bufferCount = kBufferCounts[bytes[1] >> 6];
    settings.timeZoneCorrection = kTimeZoneCorrections[bytes[2] & 7];
    settings.quotedLineBreaks = bytes[2] & 32;
    settings.validateCellValues = bytes[2] & 64;
    if (bytes[2] & 128) settings.limits = {kRaisedRecordLength, kRaisedRecordCells};
    const auto& entries = Definitions()[bytes[3] % Definitions().size()];
    settings.csvFieldDef = DefinitionText(entries, settings.separator);
    settings.csvKeyDef = KeyText(entries, (bytes[2] >> 3) & 3, settings.separator);
    return settings;
}

std::span<const uint8_t> FileContentOf(std::span<const uint8_t> input) {
    return input.size() <= kSettingsBytes ? std::span<const uint8_t>() : input.subspan(kSettingsBytes);
}

void ApplySettings(const OpenWalkSettings& settings, csvtable::TCsvDataSet& table) {
    table.SetSeparator(settings.separator);
    table.SetEnquoteBackslash(settings.enquoteBackslash);
    table.SetHasHeaderRow(settings.hasHeaderRow);
    table.SetValidateHeaderRow(settings.validateHeaderRow);
    table.SetExtendedHeaderInfo(settings.extendedHeaderInfo);
    table.SetCaseInsensitive(settings.caseInsensitive);
    table.SetLoadsFromFile(settings.loadsFromFile);
    table.SetQuotedLineBreaks(settings.quotedLineBreaks);
    table.SetValidateCellValues(settings.validateCellValues);
    table.SetTimeZoneCorrection(settings.timeZoneCorrection);
    table.SetCsvFieldDef(settings.csvFieldDef);
    table.SetCsvKeyDef(settings.csvKeyDef);
    table.SetBufferCount(settings.bufferCount);
    table.SetMaxRecordLength(settings.limits.recordLength);
    table.SetMaxRecordCells(settings.limits.recordCells);
}

}  // namespace fuzz
