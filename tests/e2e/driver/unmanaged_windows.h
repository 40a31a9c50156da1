#pragma once
// Under Wine on a bare X server there is no window manager, and Wine then
// waits up to two seconds for one at every window that it hides (a closed
// window, an answered message box). No Windows system does that, and it
// would blur every timing the suite measures; so the programs the suite
// starts are set to have their windows unmanaged, which Wine reads from its
// per-program settings in the registry. Windows itself ignores the setting.
#include <string>
#include <vector>

namespace e2e {

// Sets the setting for the programs of these file names (e.g. "appcloser.exe").
void LeaveWindowsUnmanaged(const std::vector<std::wstring>& program_file_names);

}  // namespace e2e
