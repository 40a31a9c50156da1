// A date-time field.
#include "db/date_time_field.h"

#include <cstdio>

#include "rtl/date_time.h"
#include "rtl/date_time_text.h"
#include "rtl/exception.h"
#include "rtl/format_settings.h"

namespace db {

// Converts between the millisecond time stamp a cell stores and the forms callers use, a date-time
// value and text. Reads start from GetData and give 0 or empty text without a value; non-empty
// text is parsed and written through SetAsDateTime. Text is produced with the configured time
// separator and accepted with that one or a colon.
std::unique_ptr<TField> MakeDateTimeField(int) { return std::make_unique<TDateTimeField>(); }

double TDateTimeField::AsDateTime() const {
    double timeStamp = 0;
    return GetData(&timeStamp) ? rtl::TimeStampMillisecondsToDateTime(timeStamp) : 0.0;
}

void TDateTimeField::SetAsDateTime(double dateTime) {
    const double timeStamp = rtl::DateTimeToTimeStampMilliseconds(dateTime);
    SetData(&timeStamp);
}

std::string TDateTimeField::FieldAsString() const {
    double timeStamp = 0;
    if (!GetData(&timeStamp)) return std::string();
    // What a person reads: the time separator of the format settings, whatever it is.
    return rtl::FormatDateTimeText(rtl::TimeStampMillisecondsToDateTime(timeStamp),
                                   rtl::CurrentFormatSettings().timeSeparator);
}

void TDateTimeField::SetFieldAsString(const std::string& text) {
    if (text.empty()) {
        Clear();
        return;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char dateMark1 = 0, dateMark2 = 0;
    int consumed = 0;
    // %n does not count in the result, so a full date gives 5. consumed then tells where the time
    // begins: 10 for "2024-03-05 14:30".
    const int read =
        std::sscanf(text.c_str(), "%4d%c%2d%c%2d%n", &year, &dateMark1, &month, &dateMark2, &day, &consumed);
    bool valid = read == 5 && (dateMark1 == '-' || dateMark1 == '/') && dateMark2 == dateMark1;
    if (valid && static_cast<size_t>(consumed) < text.size()) {
        const char separator = rtl::CurrentFormatSettings().timeSeparator;
        char timeMark1 = 0, timeMark2 = 0;
        int timeConsumed = 0;
        const std::string rest = text.substr(static_cast<size_t>(consumed));
        // For " 14:30" timeRead is 3 and timeConsumed 6, the whole rest. An unfinished " 14:30:"
        // gives 4, but timeConsumed stays 6 of 7 characters, so it is refused.
        const int timeRead = std::sscanf(rest.c_str(), " %2d%c%2d%n%c%2d%n", &hour, &timeMark1, &minute, &timeConsumed,
                                         &timeMark2, &second, &timeConsumed);
        valid = timeRead >= 3 && static_cast<size_t>(timeConsumed) == rest.size() &&
                (timeMark1 == ':' || timeMark1 == separator) && (timeRead == 3 || timeMark2 == timeMark1);
    }
    // The scans check only the shape; number ranges are left to TryEncodeDateTime. A date alone
    // keeps the zeros, midnight.
    const auto value = valid ? rtl::TryEncodeDateTime(year, month, day, hour, minute, second, 0) : std::nullopt;
    if (!value) throw rtl::EConvertError("'" + text + "' is not a valid date and time");
    SetAsDateTime(*value);
}

}  // namespace db
