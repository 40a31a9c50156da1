// The native (POSIX) build's stand-in for the running Windows system: the
// executable's path and the ANSI code page come from in-memory settings that
// tests choose (rtl/testing/system_doubles.h), since the native build runs no
// Windows program whose path or code page could be asked; Shift-JIS is
// converted by the C library's iconv, as code page 932 is by Windows.
#include "rtl/testing/system_doubles.h"

#include <errno.h>
#include <iconv.h>

#include "rtl/ansi_text.h"
#include "rtl/module_path.h"
#include "rtl/text.h"
#include "rtl/window_station.h"

namespace rtl {

namespace {

struct SystemDoubles {
    std::string modulePath = "C:\\appcloser\\appcloser.exe";
    testing::FakeCodePage codePage = testing::FakeCodePage::Utf8;
    bool stationVisible = true;
};

SystemDoubles& Doubles() {
    static SystemDoubles doubles;
    return doubles;
}

// Letters of single-byte characters as map says; double-byte characters whole.
template <class LetterMap>
std::string MapLetters(std::string_view text, LetterMap map) {
    std::string mapped(text);
    for (std::size_t i = 0; i < mapped.size(); i += AnsiCharacterLength(mapped, i)) mapped[i] = map(mapped[i]);
    return mapped;
}

}  // namespace

std::string ModuleFileName() { return Doubles().modulePath; }

bool WindowStationVisible() { return Doubles().stationVisible; }

bool IsLeadByte(unsigned char byte) {
    if (Doubles().codePage != testing::FakeCodePage::ShiftJis) return false;
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string AnsiUpperCase(std::string_view text) { return MapLetters(text, AsciiUpper); }

std::string AnsiLowerCase(std::string_view text) { return MapLetters(text, AsciiLower); }

unsigned AnsiCodePage() { return Doubles().codePage == testing::FakeCodePage::ShiftJis ? 932 : 65001; }

bool AppendAnsiFormOf(std::string_view utf8Character, std::string& ansi) {
    if (Doubles().codePage != testing::FakeCodePage::ShiftJis) {
        ansi += utf8Character;
        return true;
    }
    // Shift-JIS as Windows writes it (code page 932), through the C library;
    // a character without a form fails the conversion.
    iconv_t converter = iconv_open("CP932", "UTF-8");
    std::string input(utf8Character);
    char* in = input.data();
    size_t inLeft = input.size();
    char form[8];
    char* out = form;
    size_t outLeft = sizeof form;
    const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    iconv_close(converter);
    if (converted) ansi.append(form, static_cast<size_t>(out - form));
    return converted;
}

std::string Utf8FromAnsi(std::string_view text) {
    if (Doubles().codePage != testing::FakeCodePage::ShiftJis) return std::string(text);
    // Shift-JIS as Windows reads it (code page 932), through the C library.
    iconv_t converter = iconv_open("UTF-8", "CP932");
    std::string utf8;
    std::string input(text);
    char* in = input.data();
    size_t inLeft = input.size();
    while (inLeft > 0) {
        char buffer[256];
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
        utf8.append(buffer, static_cast<size_t>(out - buffer));
        if (converted == static_cast<size_t>(-1) && errno != E2BIG) {
            utf8 += "\xEF\xBF\xBD";  // U+FFFD for a byte that is no character
            ++in;
            --inLeft;
        }
    }
    iconv_close(converter);
    return utf8;
}

namespace testing {

void SetModuleFileName(const std::string& path) { Doubles().modulePath = path; }
void SetCodePage(FakeCodePage codePage) { Doubles().codePage = codePage; }
void SetWindowStationVisible(bool visible) { Doubles().stationVisible = visible; }
void ResetSystemDoubles() { Doubles() = SystemDoubles{}; }

}  // namespace testing

}  // namespace rtl
