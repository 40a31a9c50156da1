// The default title, the same on both backends: the path comes from the
// run-time's one reading of it, the character rules from its ANSI walk.
#include "ui/module_title.h"

#include "rtl/ansi_text.h"
#include "rtl/exception.h"
#include "rtl/module_path.h"

namespace ui {

DisplayText TitleFromModuleFileName(const std::string& modulePath) {
    std::string title = modulePath.substr(rtl::AnsiFileNameStart(modulePath));
    for (std::string::size_type i = 0; i < title.size(); i += rtl::AnsiCharacterLength(title, i)) {
        if (title[i] == '.') {
            title.resize(i);
            break;
        }
    }
    if (title.empty()) return AnsiText(title);
    const std::string::size_type first = rtl::AnsiCharacterLength(title, 0);
    return AnsiText(title.substr(0, first) + rtl::AnsiLowerCase(std::string_view(title).substr(first)));
}

DisplayText DefaultApplicationTitle() {
    try {
        return TitleFromModuleFileName(rtl::ModuleFileName());
    } catch (const rtl::Exception&) {
        // A title is only a label: without the path, boxes go untitled.
        return {};
    }
}

}  // namespace ui
