// The locale's decimal, thousands and time separators, taken from the system once.
#include "rtl/format_settings.h"

namespace rtl {

namespace {
// Taken from the system on first use, not at static initialisation, so that
// no other static object can see it unset.
FormatSettings& Settings() {
    static FormatSettings settings = SystemFormatSettings();
    return settings;
}
}  // namespace

const FormatSettings& CurrentFormatSettings() { return Settings(); }

void SetFormatSettings(const FormatSettings& settings) { Settings() = settings; }

ScopedFormatSettings::ScopedFormatSettings(const FormatSettings& settings) : previous_(CurrentFormatSettings()) {
    SetFormatSettings(settings);
}

ScopedFormatSettings::~ScopedFormatSettings() { SetFormatSettings(previous_); }

}  // namespace rtl
