/*
 * Checks the text form of a date-time value, building most inputs with TryEncodeDateTime and
 * giving those before year 1 as plain day numbers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "rtl/date_time.h"
#include "rtl/date_time_text.h"
#include "rtl/exception.h"

namespace {

TEST(FormatDateTimeText, FixedWidthFieldsJoinedByTheGivenTimeSeparator) {
    const struct {
        double value;
        // Goes between hour, minute and second only; the date keeps its hyphens.
        char separator;
        // Milliseconds left after rounding are cut off: 01:02:03.999 ends in 03. In the last row
        // 366 days go back over the leap year 0, and the sign takes one of the four places, giving
        // -001.
        const char* text;
    } cases[] = {
        {*rtl::TryEncodeDateTime(2005, 1, 31, 12, 34, 56, 0), ':', "2005-01-31 12:34:56"},
        {*rtl::TryEncodeDateTime(2005, 1, 31, 12, 34, 56, 0), '.', "2005-01-31 12.34.56"},
        {*rtl::TryEncodeDateTime(2005, 1, 31, 1, 2, 3, 999), '-', "2005-01-31 01-02-03"},
        // Rounded to the millisecond first: a hair below a second is that second.
        {*rtl::TryEncodeDateTime(2005, 1, 31, 12, 34, 56, 999) + 0.9e-3 / 86400, ':', "2005-01-31 12:34:57"},
        {-693593, ':', "0001-01-01 00:00:00"},
        {-1.25, ':', "1899-12-29 06:00:00"},
        {*rtl::TryEncodeDateTime(9999, 12, 31, 23, 59, 59, 0), ':', "9999-12-31 23:59:59"},
        // Past the four digits a year has: as printf writes it.
        {*rtl::TryEncodeDateTime(9999, 12, 31, 0, 0, 0, 0) + 1, ':', "10000-01-01 00:00:00"},
        {-693594, ':', "0000-12-31 00:00:00"},
        {-693594 - 366, ':', "-001-12-31 00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(rtl::FormatDateTimeText(c.value, c.separator), c.text) << c.text;
    EXPECT_THROW(rtl::FormatDateTimeText(std::numeric_limits<double>::infinity(), ':'), rtl::EConvertError);
}

}  // namespace
