// The application object on Windows: the common controls, the message loop.
#include <windows.h>
#include <commctrl.h>

#include "ui/application.h"

namespace ui {

void TApplication::Initialize() {
    // Loads the common controls, so that buttons take the look the
    // executable's manifest asks for.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

void TApplication::Run() {
    if (!mainForm_ || terminated_) return;
    mainForm_->Show();
    // Terminate only sets the flag; the loop sees it after the message that
    // called it. No WM_QUIT is posted, as that would also end the loop of a
    // message box that is still open.
    MSG message;
    while (!terminated_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            terminated_ = true;
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void TApplication::Terminate() { terminated_ = true; }

}  // namespace ui
