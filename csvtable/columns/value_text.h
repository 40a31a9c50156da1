#pragma once
// The cell texts of typed columns: numbers and date-times as the table reads
// and writes them. The locale separators come from rtl's format settings in
// force at the moment of the call.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace csvtable {

// Turns a text written with "." as decimal point and "," as thousands
// separator into the locale's form, every "," and "." swapped in one pass;
// unchanged when the locale uses "." and "," itself.
std::string NormalizeDecimalText(std::string_view text);

// The float of a cell text: the normalised text if it is a float text in the
// locale, else the text as it stands; so in a comma-decimal locale both 1.5
// and 1,5 read 1.5. Raises rtl::EConvertError when neither is a float text.
double ParseFloatText(std::string_view text);
// The same, empty when neither is a float text: what reading a cell uses,
// where a text that is no number is common and no error.
// Into value (false: none, value unchanged) for a loop's read.
bool ParseFloatTextInto(std::string_view text, double& value);
inline std::optional<double> TryParseFloatText(std::string_view text) {
    double value = 0;
    return ParseFloatTextInto(text, value) ? std::optional(value) : std::nullopt;
}

// A lenient number for comparisons that never fails: of the normalised text
// only signs, digits and the decimal separator are kept (1e5 gives 15,
// 1,234.5 gives 1234.5, a lone "-" gives 0, "5." gives 5); when nothing
// usable is left the default is the answer. A text already in the locale's
// own form (2,5 in a comma-decimal locale) reads as that number, so that the
// table's own float cells compare by their values.
double ParseFloatTextDef(std::string_view text, double defaultValue);

// The cell text of a float: the general format with 15 significant digits
// and the locale's decimal separator. A number never splits its cell: when
// the locale's decimal separator is the table's separator, "." is written
// instead (the reader takes "." in every locale), and when that is the
// separator too, the digits are written as a whole number with an exponent
// (2.5 becomes 25E-1).
std::string FloatCellText(double value, char tableSeparator);

// Reads "yyyy/mm/dd hh:nn:ss" with fixed-width fields, "/" or "-" in the
// date, ":" or "-" in the time; the text may end after the day, the hour or
// the minute, the missing fields being 0. Years 1900 to 3999. Any other text,
// or a date that does not exist, gives 0.
double ParseAsciiDateTime(std::string_view text);

// An ISO 8601 date-time as programs write it: "yyyy-mm-ddThh:nn:ss" (a blank
// for the T as well), the seconds optional, then optionally a fraction of a
// second (rounded to milliseconds) and "Z" or an offset ("+09:00", "+0900",
// "+09"). A time with "Z" or an offset is turned into UTC, then the
// correction (seconds, the table's TimeZoneCorrection) is added; a time
// without one stands as written. Years 1900 to 3999, as ParseAsciiDateTime
// reads them. Nothing for any other text or a date that does not exist.
std::optional<double> ParseIsoDateTime(std::string_view text, int32_t correction);

// The field layer's form (rtl::DateTimeToTimeStampMilliseconds) of the
// date-times most files hold, "yyyy-mm-dd" and "yyyy-mm-dd hh:nn:ss", read in
// one look: "/" for "-" in the date and "-" for ":" in the time as
// ParseAsciiDateTime reads them, or ISO 8601's "T" before the time, its
// separators "-" and ":". The same as the form of what ParseAsciiDateTime or
// ParseIsoDateTime reads; nothing for every other text, which they read in
// full.
// Into stamp (false: none, stamp unchanged) for a loop's read.
bool PlainDateTimeStampInto(std::string_view text, double& stamp);
inline std::optional<double> PlainDateTimeStamp(std::string_view text) {
    double stamp = 0;
    return PlainDateTimeStampInto(text, stamp) ? std::optional(stamp) : std::nullopt;
}

// "yyyy-mm-dd hh:nn:ss", fractions of a second dropped. The time separator is
// the locale's when ParseAsciiDateTime can read it back (":" or "-"), else
// ":". Raises rtl::EConvertError for a value that is no date-time.
std::string FormatAsciiDateTime(double dateTime);

// FormatAsciiDateTime for a cell: when the time separator would be the
// table's separator, the other readable one is written, so the cell does not
// split.
std::string DateTimeCellText(double dateTime, char tableSeparator);

// The number of a hexadecimal time: hexadecimal digits of either case and
// nothing else (not even a sign or a blank), whose value fits in 32 bits;
// nothing for any other text.
std::optional<uint32_t> HexSecondsOf(std::string_view text);

// Hexadecimal digits of either case, whose value fits in 32 bits, hold the
// seconds since 1970-01-01 00:00 as a signed 32-bit number (above 7FFFFFFF
// they wrap to negative); the correction (seconds) is added in 32 bits. A sum
// that is not positive, and any other text (empty, a sign, a blank, too many
// bits) whatever the correction, give 0, the date-time 1899-12-30 00:00.
double HexTimeToDateTime(std::string_view text, int32_t correction);

// The seconds since 1970-01-01 00:00 less the correction, in 32 bits, as
// eight upper-case hexadecimal digits; fractions of a second are cut off.
// Seconds that 32 bits cannot hold are written as the nearest end of the
// 32-bit range, so that they read back as the zero date like every date
// before 1970 (not as a wrapped, wrong date). Empty for a value that is no
// date-time.
std::string DateTimeToHexTime(double dateTime, int32_t correction);

}  // namespace csvtable
