#pragma once
// Conversion of display texts to the UTF-16 that the system's W functions
// show: program texts from UTF-8, list texts from the ANSI code page.
#include <string>
#include <string_view>

#include "ui/display_text.h"

namespace ui::win32 {

std::wstring WideText(const DisplayText& text);
std::wstring WideFromUtf8(std::string_view text);
std::wstring WideFromAnsi(std::string_view text);

}  // namespace ui::win32
