#pragma once
// The system windows behind forms and controls, for tests that check what
// the system shows.
#include <windows.h>

#include "ui/win32/native_window.h"

namespace ui::win32 {

inline HWND WindowOf(const TWinControl& control) { return control.NativeState().handle; }

}  // namespace ui::win32
