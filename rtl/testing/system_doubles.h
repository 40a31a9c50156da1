#pragma once
// The running system as the portable build answers for it, for tests that
// play a Windows machine: the executable's path (rtl/module_path.h), the
// ANSI code page (rtl/ansi_text.h) and the window station's visibility
// (rtl/window_station.h). One setting each, shared by every layer
// above: the UI's default title, the list file's path and the walks over
// ANSI names all see the same system. The doubles of ui/ and sys/ bring
// these back to their start with their own Reset.
#include <string>

namespace rtl::testing {

// "C:\appcloser\appcloser.exe" at the start.
void SetModuleFileName(const std::string& path);

// UTF-8 as on a Linux system (no double-byte characters), or Shift-JIS (lead
// bytes 0x81-0x9F and 0xE0-0xFC), where only ASCII letters change case,
// never the second byte of a character. Utf8 at the start.
enum class FakeCodePage { Utf8, ShiftJis };
void SetCodePage(FakeCodePage codePage);

// A window station that no person sees (false), or the visible one (true,
// at the start).
void SetWindowStationVisible(bool visible);

// The module path, the code page and the station as at the start.
void ResetSystemDoubles();

}  // namespace rtl::testing
