// The text forms of typed values: numbers, truth values and date-times as cells hold them.
#include "csvtable/columns/value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "rtl/date_time.h"
#include "rtl/date_time_text.h"
#include "rtl/exception.h"
#include "rtl/float_text.h"
#include "rtl/format.h"
#include "rtl/format_settings.h"
#include "rtl/text.h"

namespace csvtable {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The time separator a written date-time can be read back with.
char ReadableTimeSeparator() {
    const char separator = rtl::CurrentFormatSettings().timeSeparator;
    return separator == ':' || separator == '-' ? separator : ':';
}

}  // namespace

std::string NormalizeDecimalText(std::string_view text) {
    const rtl::FormatSettings& settings = rtl::CurrentFormatSettings();
    std::string result(text);
    if (settings.decimalSeparator == '.' && settings.thousandSeparator == ',') return result;
    for (char& c : result) {
        if (c == ',') {
            c = settings.thousandSeparator;
        } else if (c == '.') {
            c = settings.decimalSeparator;
        }
    }
    return result;
}

bool ParseFloatTextInto(std::string_view text, double& value) {
    const rtl::FormatSettings& settings = rtl::CurrentFormatSettings();
    const char decimalSeparator = settings.decimalSeparator;
    // Normalising changes only commas and points: with settings that keep
    // them, or a text without either, the text is read as it stands, with no
    // copy (every float cell of a walk comes here).
    if ((decimalSeparator == '.' && settings.thousandSeparator == ',') || text.find_first_of(",.") == text.npos) {
        return rtl::TextToFloatInto(text, decimalSeparator, value);
    }
    const std::string normalized = NormalizeDecimalText(text);
    if (rtl::TextToFloatInto(normalized, decimalSeparator, value)) return true;
    if (normalized == text) return false;
    return rtl::TextToFloatInto(text, decimalSeparator, value);
}

double ParseFloatText(std::string_view text) {
    if (const auto value = TryParseFloatText(text)) return *value;
    return rtl::TextToFloat(text, rtl::CurrentFormatSettings().decimalSeparator);
}

double ParseFloatTextDef(std::string_view text, double defaultValue) {
    const char decimalSeparator = rtl::CurrentFormatSettings().decimalSeparator;
    const std::string normalized = NormalizeDecimalText(text);
    // In a comma-decimal locale "2,5" normalises to "2.5", whose kept
    // characters would read 25; the table writes its floats in that form, so
    // a text that is a float only as it stands is taken as it stands.
    if (!rtl::TryTextToFloat(normalized, decimalSeparator)) {
        if (auto value = rtl::TryTextToFloat(text, decimalSeparator)) return *value;
    }
    std::string kept;
    for (const char c : normalized) {
        if (c == '+' || c == '-' || IsDigit(c) || c == decimalSeparator) kept += c;
    }
    if (kept.empty()) return defaultValue;
    if (kept.back() == '-') kept += '0';
    if (kept.back() == decimalSeparator) kept += '0';
    return rtl::TryTextToFloat(kept, decimalSeparator).value_or(defaultValue);
}

std::string FloatCellText(double value, char tableSeparator) {
    const char decimalSeparator = rtl::CurrentFormatSettings().decimalSeparator;
    if (decimalSeparator != tableSeparator) return rtl::FloatToTextGeneral(value, decimalSeparator);
    if (tableSeparator != '.') return rtl::FloatToTextGeneral(value, '.');
    return rtl::FloatToTextWithoutSeparator(value);
}

namespace {

// The years the table's date-time texts may name.
constexpr int kFirstTextYear = 1900;
constexpr int kLastTextYear = 3999;

}  // namespace

double ParseAsciiDateTime(std::string_view text) {
    struct Field {
        int width;
        int minimum;
        int maximum;
    };
    static constexpr Field fields[] = {
        {4, kFirstTextYear, kLastTextYear}, {2, 1, 12}, {2, 1, 31}, {2, 0, 23}, {2, 0, 59}, {2, 0, 59}};
    // The separator allowed after each field, read from either template.
    static constexpr char kSlashTemplate[] = "// ::";
    static constexpr char kDashTemplate[] = "-- --";
    constexpr int kFieldCount = 6;

    const size_t length = text.size();
    int values[kFieldCount] = {};
    size_t p = 1;  // 1-based position in the text
    for (int k = 0; k < kFieldCount; ++k) {
        // From the day on the text may end; a single character left after a
        // separator is not enough to be read.
        if (k >= 2 && p >= length) break;
        int value = 0;
        for (int read = 0; read < fields[k].width && p <= length; ++read, ++p) {
            const char c = text[p - 1];
            if (!IsDigit(c)) return 0;
            value = value * 10 + (c - '0');
        }
        // The last character of the text is never taken as a separator.
        if (p < length) {
            if (k == kFieldCount - 1) return 0;
            const char c = text[p - 1];
            if (c != kSlashTemplate[k] && c != kDashTemplate[k]) return 0;
        }
        if (value < fields[k].minimum || value > fields[k].maximum) return 0;
        values[k] = value;
        ++p;
    }
    return rtl::TryEncodeDateTime(values[0], values[1], values[2], values[3], values[4], values[5], 0).value_or(0.0);
}

namespace {

// Reads exactly width digits at p; -1 when they are not all digits.
int FixedDigits(std::string_view text, size_t& p, int width) {
    if (p + static_cast<size_t>(width) > text.size()) return -1;
    int value = 0;
    for (int i = 0; i < width; ++i, ++p) {
        if (!IsDigit(text[p])) return -1;
        value = value * 10 + (text[p] - '0');
    }
    return value;
}

}  // namespace

std::optional<double> ParseIsoDateTime(std::string_view text, int32_t correction) {
    size_t p = 0;
    const int year = FixedDigits(text, p, 4);
    if (year < kFirstTextYear || year > kLastTextYear || p >= text.size() || text[p++] != '-') return std::nullopt;
    const int month = FixedDigits(text, p, 2);
    if (month < 1 || month > 12 || p >= text.size() || text[p++] != '-') return std::nullopt;
    const int day = FixedDigits(text, p, 2);
    if (day < 1 || p >= text.size() || (text[p] != 'T' && text[p] != ' ')) return std::nullopt;
    ++p;
    const int hour = FixedDigits(text, p, 2);
    if (hour < 0 || hour > 23 || p >= text.size() || text[p++] != ':') return std::nullopt;
    const int minute = FixedDigits(text, p, 2);
    if (minute < 0 || minute > 59) return std::nullopt;
    int second = 0;
    if (p < text.size() && text[p] == ':') {
        ++p;
        second = FixedDigits(text, p, 2);
        if (second < 0 || second > 59) return std::nullopt;
    }
    int64_t milliseconds = 0;
    if (p < text.size() && (text[p] == '.' || text[p] == ',')) {
        ++p;
        // The first four digits decide the milliseconds, rounded; the rest
        // must be digits too.
        const size_t first = p;
        int64_t tenthsOfMilliseconds = 0;
        for (; p < text.size() && IsDigit(text[p]); ++p) {
            if (p - first < 4) tenthsOfMilliseconds = tenthsOfMilliseconds * 10 + (text[p] - '0');
        }
        if (p == first) return std::nullopt;
        for (size_t read = p - first; read < 4; ++read) tenthsOfMilliseconds *= 10;
        milliseconds = (tenthsOfMilliseconds + 5) / 10;
    }
    std::optional<int64_t> offsetSeconds;
    if (p < text.size() && text[p] == 'Z') {
        ++p;
        offsetSeconds = 0;
    } else if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        const int sign = text[p++] == '-' ? -1 : 1;
        const int offsetHours = FixedDigits(text, p, 2);
        if (offsetHours < 0 || offsetHours > 23) return std::nullopt;
        int offsetMinutes = 0;
        if (p < text.size()) {
            if (text[p] == ':') ++p;
            offsetMinutes = FixedDigits(text, p, 2);
            if (offsetMinutes < 0 || offsetMinutes > 59) return std::nullopt;
        }
        offsetSeconds = sign * (offsetHours * 3600 + offsetMinutes * 60);
    }
    if (p != text.size()) return std::nullopt;
    const std::optional<double> date = rtl::TryEncodeDateTime(year, month, day, 0, 0, 0, 0);
    if (!date) return std::nullopt;
    int64_t timeOfDay = ((hour * 60 + minute) * 60 + second) * int64_t{1000} + milliseconds;
    if (offsetSeconds) timeOfDay += (static_cast<int64_t>(correction) - *offsetSeconds) * 1000;
    return *date + static_cast<double>(timeOfDay) / static_cast<double>(rtl::kMillisecondsPerDay);
}

bool PlainDateTimeStampInto(std::string_view text, double& stamp) {
    if (text.size() != 10 && text.size() != 19) return false;
    // Two digits at a place; -1 unless both are digits.
    const auto twoDigits = [text](size_t at) {
        const unsigned tens = static_cast<unsigned char>(text[at]) - unsigned{'0'};
        const unsigned ones = static_cast<unsigned char>(text[at + 1]) - unsigned{'0'};
        return tens > 9 || ones > 9 ? -1 : static_cast<int>(tens * 10 + ones);
    };
    const bool isoTime = text.size() == 19 && text[10] == 'T';
    const auto dateSeparator = [isoTime](char c) { return c == '-' || (c == '/' && !isoTime); };
    const int century = twoDigits(0);
    const int yearOfCentury = twoDigits(2);
    const int month = twoDigits(5);
    const int day = twoDigits(8);
    if (century < 0 || yearOfCentury < 0 || month < 0 || day < 0 || !dateSeparator(text[4]) ||
        !dateSeparator(text[7])) {
        return false;
    }
    const int year = century * 100 + yearOfCentury;
    if (year < kFirstTextYear || year > kLastTextYear) return false;
    if (text.size() == 10) return rtl::EncodeTimeStampMillisecondsInto(year, month, day, 0, 0, 0, stamp);
    const auto timeSeparator = [isoTime](char c) { return c == ':' || (c == '-' && !isoTime); };
    if ((text[10] != ' ' && !isoTime) || !timeSeparator(text[13]) || !timeSeparator(text[16])) return false;
    const int hour = twoDigits(11);
    const int minute = twoDigits(14);
    const int second = twoDigits(17);
    if (hour < 0 || minute < 0 || second < 0) return false;
    return rtl::EncodeTimeStampMillisecondsInto(year, month, day, hour, minute, second, stamp);
}

std::string FormatAsciiDateTime(double dateTime) { return rtl::FormatDateTimeText(dateTime, ReadableTimeSeparator()); }

std::string DateTimeCellText(double dateTime, char tableSeparator) {
    char timeSeparator = ReadableTimeSeparator();
    if (timeSeparator == tableSeparator) timeSeparator = timeSeparator == ':' ? '-' : ':';
    return rtl::FormatDateTimeText(dateTime, timeSeparator);
}

std::optional<uint32_t> HexSecondsOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        const int digit = rtl::HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(digit);
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

double HexTimeToDateTime(std::string_view text, int32_t correction) {
    // A text that holds no time is the zero date whatever the correction: a
    // correction added to "no value" would read as a real moment of 1970.
    const std::optional<uint32_t> value = HexSecondsOf(text);
    if (!value) return 0.0;
    const auto seconds = static_cast<int32_t>(*value + static_cast<uint32_t>(correction));
    if (seconds <= 0) return 0.0;
    return rtl::kUnixEpochDateTime + static_cast<double>(seconds) / 86400.0;
}

std::string DateTimeToHexTime(double dateTime, int32_t correction) {
    // Whole milliseconds first: a date-time holding a whole second is rarely
    // exact in binary, and cutting its seconds directly toward zero would
    // lose a second on every write of about a third of all values.
    const double milliseconds =
        std::round((dateTime - rtl::kUnixEpochDateTime) * static_cast<double>(rtl::kMillisecondsPerDay));
    if (!(std::fabs(milliseconds) < 9223372036854775808.0)) return "";
    int64_t seconds = static_cast<int64_t>(milliseconds) / 1000;
    // A cell holds 32 bits, read back as a signed number, so dates from
    // 2038-01-19 03:14:08 on and before 1970 read as the zero date. Dates
    // beyond what 32 bits hold at all are kept in that part of the range, so
    // that no wrap turns them into some other real date.
    seconds = std::clamp<int64_t>(seconds, INT32_MIN, UINT32_MAX);
    const uint32_t written = static_cast<uint32_t>(seconds) - static_cast<uint32_t>(correction);
    return rtl::Format("%08X", static_cast<unsigned>(written));
}

}  // namespace csvtable
