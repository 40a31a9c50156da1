#pragma once
// The application's default title, made from the executable's file name.
#include <string>

#include "ui/display_text.h"

namespace ui {

// The file name without its folder (after the last backslash or colon),
// cut at its first period, every character after the first in lower case.
// The path is bytes of the system's ANSI code page; on Windows a trail byte
// of a double-byte character is never taken for a delimiter or a period.
DisplayText TitleFromModuleFileName(const std::string& modulePath);

// The title from the running executable's own file name.
DisplayText DefaultApplicationTitle();

}  // namespace ui
