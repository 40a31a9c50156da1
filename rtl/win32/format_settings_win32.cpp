// Windows backend: the separators of the user's regional settings.
#include <windows.h>

#include "rtl/format_settings.h"

namespace rtl {

namespace {
// The first byte of a locale text in the ANSI code page; the fallback when the
// locale gives none (some locales have no thousands separator).
char LocaleChar(LCTYPE item, char fallback) {
    char buffer[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, item, buffer, sizeof buffer) <= 1 || buffer[0] == '\0') return fallback;
    return buffer[0];
}
}  // namespace

FormatSettings SystemFormatSettings() {
    const FormatSettings defaults;
    FormatSettings settings;
    settings.decimalSeparator = LocaleChar(LOCALE_SDECIMAL, defaults.decimalSeparator);
    settings.thousandSeparator = LocaleChar(LOCALE_STHOUSAND, defaults.thousandSeparator);
    settings.timeSeparator = LocaleChar(LOCALE_STIME, defaults.timeSeparator);
    return settings;
}

}  // namespace rtl
