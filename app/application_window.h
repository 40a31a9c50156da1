#pragma once
// Which window the closer takes for a listed application. The closer's
// close loop and the list checker both ask here, so the checker reports the
// window the closer would ask to close.
#include <string>

#include "sys/window_lookup.h"
#include "sys/window_survey.h"

namespace app {

enum class FoundBy { Nothing, Class, Title };

struct ApplicationWindow {
    sys::WindowHandle handle;  // empty when nothing was found
    FoundBy foundBy = FoundBy::Nothing;
    explicit operator bool() const { return static_cast<bool>(handle); }
};

// The first window whose class is the class name, else the first whose title
// is the class name text. An empty class name finds nothing: by title it
// would find any untitled window of any program (hidden helper windows have
// none), which is never the listed application.
ApplicationWindow FindApplicationWindow(const std::string& className);

// How the window was found, as the checker and the record say it: "class",
// "title" or "nothing".
const char* FoundByName(FoundBy foundBy);

// A window handle as the checker and the record show it: "0x" and
// hexadecimal digits.
std::string HandleText(sys::WindowHandle handle);
// One window for a person: 0x1004C "Editor - a.txt", class "EditorClass",
// process 280 (editor.exe). UTF-8.
std::string WindowText(const sys::WindowFacts& window);

}  // namespace app
