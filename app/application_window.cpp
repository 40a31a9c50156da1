#include "app/application_window.h"

namespace app {

ApplicationWindow FindApplicationWindow(const std::string& className) {
    if (const sys::WindowHandle window = sys::FindWindowByClass(className)) return {window, FoundBy::Class};
    if (className.empty()) return {};
    if (const sys::WindowHandle window = sys::FindWindowByTitle(className)) return {window, FoundBy::Title};
    return {};
}

}  // namespace app
