// Date-times as text: the locale's form and the table's ASCII cell form.
#include "rtl/date_time_text.h"

#include "rtl/date_time.h"
#include "rtl/format.h"

namespace rtl {

std::string FormatDateTimeText(double dateTime, char timeSeparator) {
    const DateTimeParts t = DecodeDateTime(dateTime);
    return Format("%04d-%02d-%02d %02d%c%02d%c%02d", t.year, t.month, t.day, t.hour, timeSeparator, t.minute,
                  timeSeparator, t.second);
}

}  // namespace rtl
