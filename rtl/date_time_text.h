#pragma once
// Date-time values as text. The system writes every date-time in one layout,
// "yyyy-mm-dd hh:nn:ss"; its writers differ only in the separator they put
// between hour, minute and second (what a person reads takes the format
// settings', what a table cell holds one its reader accepts), so that
// separator is theirs to pass.
#include <string>

namespace rtl {

// A four-digit year, two-digit month and day, a blank, then the 24-hour hour,
// minute and second in two digits each, joined by timeSeparator. The value is
// rounded to the millisecond and the milliseconds are then dropped. Raises
// EConvertError for a value that is no date-time (see DecodeDateTime).
std::string FormatDateTimeText(double dateTime, char timeSeparator);

}  // namespace rtl
