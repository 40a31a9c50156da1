// Which window stands for a listed application, and how a window is described to a person.
#include "app/application_window.h"

#include <cstdio>

namespace app {

// Looks for a window by class before title, and turns handles and window facts into text for
// people. The lookup stops at the first step that succeeds and FoundBy records which one, because
// the checker's Plan asks WaitsForProgramOf about it before planning any wait.
ApplicationWindow FindApplicationWindow(const std::string& className) {
    if (const sys::WindowHandle window = sys::FindWindowByClass(className)) return {window, FoundBy::Class};
    if (className.empty()) return {};
    if (const sys::WindowHandle window = sys::FindWindowByTitle(className)) return {window, FoundBy::Title};
    return {};
}

const char* FoundByName(FoundBy foundBy) {
    switch (foundBy) {
        case FoundBy::Class: return "class";
        case FoundBy::Title: return "title";
        case FoundBy::Nothing: return "nothing";
    }
    return "nothing";
}

std::string HandleText(sys::WindowHandle handle) {
    char text[32];
    // A 64-bit value needs at most "0x", sixteen digits and the terminator, 19 bytes, so the
    // buffer cannot cut it.
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(handle.Value()));
    return text;
}

std::string WindowText(const sys::WindowFacts& window) {
    std::string text = HandleText(window.handle) + " \"" + window.title + "\", class \"" + window.className +
                       "\", process " + std::to_string(window.processId);
    if (!window.imageName.empty()) text += " (" + window.imageName + ")";
    return text;
}

}  // namespace app
