#pragma once
// Looking at the top-level windows of this desktop without touching them:
// what each is (class, title, owning process), for a person who needs to
// know which window a name finds. Nothing here sends a message to another
// window or changes one.
#include <cstdint>
#include <string>
#include <vector>

#include "sys/window_lookup.h"

namespace sys {

// One top-level window as the system describes it. Texts are UTF-8, read
// through the system's UTF-16 functions so that any title shows correctly
// whatever the ANSI code page is.
struct WindowFacts {
    WindowHandle handle;
    std::string className;
    std::string title;  // the caption as the system keeps it; empty when it has none
    std::uint32_t processId = 0;
    std::string imageName;  // the file name of the process's executable; empty when hidden from us
    bool visible = false;
};

// Every top-level window of this desktop (hidden ones too), in the order the
// window lookups search them: the first whose name matches is the one they
// find.
std::vector<WindowFacts> TopLevelWindows();

// What the system keeps about one window. A window that no longer exists
// gives its handle and nothing else: empty texts, process 0, not visible.
WindowFacts WindowFactsOf(WindowHandle window);

// The top-level windows (hidden ones too) whose class has this name (bytes
// of the ANSI code page, compared as the window lookup compares them), in
// lookup order. An empty name finds none.
std::vector<WindowFacts> WindowsOfClass(const std::string& className);

// How many visible top-level windows the process shows, not counting the
// window given (when it is one of them).
int CountVisibleWindowsOfProcess(std::uint32_t processId, WindowHandle except = {});

}  // namespace sys
