#pragma once
// The separators that number and time texts are written and read with. The
// process has one set: the system's own until someone replaces it, so that a
// table engine on a comma-decimal machine behaves like that machine's users
// expect, and tests can pin the separators to run the same everywhere.
namespace rtl {

struct FormatSettings {
    char decimalSeparator = '.';
    char thousandSeparator = ',';
    char timeSeparator = ':';
};

// The separators of the system's user locale; the portable backend answers
// "." "," ":" on every machine.
FormatSettings SystemFormatSettings();

// The settings in force; the system's until SetFormatSettings is called.
const FormatSettings& CurrentFormatSettings();
void SetFormatSettings(const FormatSettings& settings);

// Puts settings in force for its lifetime and restores the earlier ones.
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const FormatSettings& settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    FormatSettings previous_;
};

}  // namespace rtl
