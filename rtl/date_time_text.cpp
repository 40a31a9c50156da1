// Date-times as text: the locale's form and the table's ASCII cell form.
#include "rtl/date_time_text.h"

#include "rtl/date_time.h"
#include "rtl/format.h"

namespace rtl {

namespace {

// Writes value (0 to 10^digits - 1) as digits decimal digits, zeros in front.
char* PutDigits(char* out, int value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + digits;
}

}  // namespace

std::string FormatDateTimeText(double dateTime, char timeSeparator) {
    const DateTimeParts t = DecodeDateTime(dateTime);
    if (t.year < 0 || t.year > 9999) {
        // Wider than four digits, or signed: as printf writes it.
        return Format("%04d-%02d-%02d %02d%c%02d%c%02d", t.year, t.month, t.day, t.hour, timeSeparator, t.minute,
                      timeSeparator, t.second);
    }
    // Every reading of a date-time field as text comes here: written digit
    // by digit rather than through a format.
    char text[19];
    char* out = PutDigits(text, t.year, 4);
    *out++ = '-';
    out = PutDigits(out, t.month, 2);
    *out++ = '-';
    out = PutDigits(out, t.day, 2);
    *out++ = ' ';
    out = PutDigits(out, t.hour, 2);
    *out++ = timeSeparator;
    out = PutDigits(out, t.minute, 2);
    *out++ = timeSeparator;
    out = PutDigits(out, t.second, 2);
    return std::string(text, static_cast<size_t>(out - text));
}

}  // namespace rtl
