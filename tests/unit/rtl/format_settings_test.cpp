/*
 * Checks that the current format settings start equal to the system's and that nested scopes
 * replace and restore them.
 */
#include <gtest/gtest.h>

#include "rtl/format_settings.h"

namespace {

bool Same(const rtl::FormatSettings& a, const rtl::FormatSettings& b) {
    return a.decimalSeparator == b.decimalSeparator && a.thousandSeparator == b.thousandSeparator &&
           a.timeSeparator == b.timeSeparator;
}

// Holds only while no earlier test in the same process has left changed settings behind.
TEST(FormatSettings, StartAsTheSystemsOwn) {
    EXPECT_TRUE(Same(rtl::CurrentFormatSettings(), rtl::SystemFormatSettings()));
#ifndef _WIN32
    EXPECT_TRUE(Same(rtl::SystemFormatSettings(), rtl::FormatSettings{'.', ',', ':'}));
#endif
}

TEST(FormatSettings, ScopesNestAndRestoreTheEarlierSettings) {
    const rtl::FormatSettings before = rtl::CurrentFormatSettings();
    {
        rtl::ScopedFormatSettings comma({',', '.', ':'});
        EXPECT_TRUE(Same(rtl::CurrentFormatSettings(), rtl::FormatSettings{',', '.', ':'}));
        {
            rtl::ScopedFormatSettings dotTime({',', ' ', '.'});
            EXPECT_TRUE(Same(rtl::CurrentFormatSettings(), rtl::FormatSettings{',', ' ', '.'}));
        }
        // The inner scope must bring back the settings of the scope around it, not the system's;
        // restoring a fixed default would pass the last check but fail here.
        EXPECT_TRUE(Same(rtl::CurrentFormatSettings(), rtl::FormatSettings{',', '.', ':'}));
    }
    EXPECT_TRUE(Same(rtl::CurrentFormatSettings(), before));
}

}  // namespace
