#pragma once
// The application's default title, made from the executable's file name.
#include <string>

#include "ui/display_text.h"

namespace ui {

// The file name without its folder (after the last backslash, colon or the
// system's own delimiter: see rtl::AnsiFileNameStart), cut at its first
// period, every character after the first in lower case. The path is bytes
// of the system's ANSI code page; a trail byte of a double-byte character is
// never taken for a delimiter or a period, nor changed.
DisplayText TitleFromModuleFileName(const std::string& modulePath);

// The title from the running executable's own file name (rtl::ModuleFileName);
// empty when the system cannot tell it.
DisplayText DefaultApplicationTitle();

}  // namespace ui
