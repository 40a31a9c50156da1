// Watches the top-level windows of one process, as the person in front of
// the screen would, until that process ends.
//
//   e2e_watcher --process PID --log FILE [--answer ok|enter|escape|none]
//   e2e_watcher --image NAME --log FILE [--answer ok|enter|escape|none]
//
// With --image it waits (up to a minute) for a process of that executable
// name to start and watches the first one found; scripts/run uses that to
// answer the boxes of a program that no one can see.
//
// Log records (UTF-8, times of the shared clock):
//   watching  TIME                                 once, when it has started
//   window    TIME TITLE CLIENT-WIDTH CLIENT-HEIGHT TOPMOST TOOLWINDOW DX DY
//             each other visible top-level window, when first seen
//   dialog    TIME TITLE ICON BUTTONS DX DY TEXT BESIDE
//             each message box ("#32770"), BUTTONS the button texts joined
//             by "|", DX DY the offset of its centre from the screen's
//             centre, BESIDE the texts the process's other windows showed
//             meanwhile (their visible child windows': the progress text),
//             joined by "|"
//   answered  TIME HOW CLOSED                      how it answered the box and
//             whether the box went away by that answer (1) or had to be
//             answered with OK after all (0)
//   gone      TIME                                 a box logged before has gone
//   ended     TIME                                 the process has ended
// Answering: "ok" clicks OK; "enter" and "escape" press that key in the box;
// "none" leaves it, as when no one is at the screen.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/e2e/support/command_line.h"
#include "tests/e2e/support/event_log.h"
#include "tests/e2e/support/monotonic_clock.h"
#include "tests/e2e/support/wide_text.h"
#include "tests/e2e/watcher/window_reading.h"

namespace {

struct Watch {
    DWORD process_id = 0;
    std::wstring log;
    std::wstring answer;
    std::set<HWND> seen;
    std::set<HWND> dialogs;  // the boxes seen, until they go
};

std::string Now() { return std::to_string(e2e::MonotonicMilliseconds()); }

struct WindowsOfProcess {
    DWORD process_id;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindowOfProcess(HWND window, LPARAM parameter) {
    auto* collection = reinterpret_cast<WindowsOfProcess*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == collection->process_id && IsWindowVisible(window)) collection->windows.push_back(window);
    return TRUE;
}

bool IsDialog(HWND window) {
    wchar_t class_name[16] = {};
    GetClassNameW(window, class_name, 16);
    return std::wstring(class_name) == L"#32770";
}

bool GoesAwayWithin(HWND window, DWORD milliseconds) {
    for (DWORD waited = 0; waited < milliseconds; waited += 50) {
        if (!IsWindow(window) || !IsWindowVisible(window)) return true;
        Sleep(50);
    }
    return false;
}

void ClickOk(HWND dialog) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// A key press goes to the control that has the keyboard focus in the box,
// where the box's own message loop sees it, as it would see a real one.
void PressKey(HWND dialog, WPARAM key) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND focus = nullptr;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) && info.hwndFocus &&
        (info.hwndFocus == dialog || IsChild(dialog, info.hwndFocus)))
        focus = info.hwndFocus;
    if (!focus) focus = dialog;
    const UINT scan_code = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(focus, WM_KEYDOWN, key, 1 | (scan_code << 16));
    PostMessageW(focus, WM_KEYUP, key, 1 | (scan_code << 16) | (1u << 30) | (1u << 31));
}

void Answer(const Watch& watch, HWND dialog) {
    if (watch.answer == L"ok") {
        ClickOk(dialog);
    } else {
        PressKey(dialog, watch.answer == L"enter" ? VK_RETURN : VK_ESCAPE);
    }
    const bool closed = GoesAwayWithin(dialog, 3000);
    if (!closed) ClickOk(dialog);
    e2e::AppendLogRecord(watch.log, {"answered", Now(), e2e::Utf8FromWide(watch.answer), closed ? "1" : "0"});
}

BOOL CALLBACK CollectVisibleChild(HWND child, LPARAM children) {
    if (IsWindowVisible(child)) reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
    return TRUE;
}

// What the process's other windows show beside a box: the texts of their
// visible child windows.
std::string TextsBeside(HWND dialog, const std::vector<HWND>& windows) {
    std::string texts;
    for (HWND window : windows) {
        if (window == dialog || IsDialog(window)) continue;
        std::vector<HWND> children;
        EnumChildWindows(window, CollectVisibleChild, reinterpret_cast<LPARAM>(&children));
        for (HWND child : children) {
            const std::string text = e2e::Utf8FromWide(e2e::ReadWindowText(child));
            if (text.empty()) continue;
            if (!texts.empty()) texts += '|';
            texts += text;
        }
    }
    return texts;
}

void RecordDialog(const Watch& watch, HWND dialog, const std::vector<HWND>& windows) {
    const std::string seen_at = Now();
    Sleep(150);  // let the box lay itself out and paint
    const e2e::DialogContents contents = e2e::ReadDialog(dialog);
    std::string buttons;
    for (const std::wstring& button : contents.buttons) {
        if (!buttons.empty()) buttons += '|';
        buttons += e2e::Utf8FromWide(button);
    }
    const POINT offset = e2e::OffsetFromScreenCentre(dialog);
    e2e::AppendLogRecord(watch.log, {"dialog", seen_at, e2e::Utf8FromWide(contents.title), contents.icon, buttons,
                                     std::to_string(offset.x), std::to_string(offset.y),
                                     e2e::Utf8FromWide(contents.text), TextsBeside(dialog, windows)});
    if (watch.answer != L"none") Answer(watch, dialog);
}

void RecordWindow(const Watch& watch, HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const LONG extended = GetWindowLongW(window, GWL_EXSTYLE);
    const POINT offset = e2e::OffsetFromScreenCentre(window);
    e2e::AppendLogRecord(
        watch.log, {"window", Now(), e2e::Utf8FromWide(e2e::ReadWindowText(window)), std::to_string(client.right),
                    std::to_string(client.bottom), (extended & WS_EX_TOPMOST) ? "1" : "0",
                    (extended & WS_EX_TOOLWINDOW) ? "1" : "0", std::to_string(offset.x), std::to_string(offset.y)});
}

void LookOnce(Watch& watch) {
    WindowsOfProcess current{watch.process_id, {}};
    EnumWindows(CollectWindowOfProcess, reinterpret_cast<LPARAM>(&current));
    for (auto it = watch.seen.begin(); it != watch.seen.end();)
        it = IsWindow(*it) ? std::next(it) : watch.seen.erase(it);
    for (auto it = watch.dialogs.begin(); it != watch.dialogs.end();) {
        if (IsWindow(*it) && IsWindowVisible(*it)) {
            ++it;
            continue;
        }
        e2e::AppendLogRecord(watch.log, {"gone", Now()});
        it = watch.dialogs.erase(it);
    }
    // The other windows are read before any box is answered: an answer may
    // end the program, and with it the windows found beside the box.
    std::vector<HWND> dialogs;
    for (HWND window : current.windows) {
        if (!watch.seen.insert(window).second) continue;
        if (IsDialog(window)) {
            dialogs.push_back(window);
        } else {
            RecordWindow(watch, window);
        }
    }
    for (HWND dialog : dialogs) {
        RecordDialog(watch, dialog, current.windows);
        watch.dialogs.insert(dialog);
    }
}

// The first process running the executable of this name, waited for.
DWORD WaitForProcessOfImage(const std::wstring& image) {
    for (int attempt = 0; attempt < 1200; ++attempt) {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot != INVALID_HANDLE_VALUE) {
            PROCESSENTRY32W entry{};
            entry.dwSize = sizeof entry;
            for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
                if (lstrcmpiW(entry.szExeFile, image.c_str()) == 0) {
                    CloseHandle(snapshot);
                    return entry.th32ProcessID;
                }
            }
            CloseHandle(snapshot);
        }
        Sleep(50);
    }
    throw std::runtime_error("no process of " + e2e::Utf8FromWide(image) + " started");
}

int Run() {
    const auto options = e2e::CommandLineOptions::OfThisProcess();
    Watch watch;
    watch.process_id = options.Has(L"image") ? WaitForProcessOfImage(options.Required(L"image"))
                                             : std::stoul(options.Required(L"process"));
    watch.log = options.Required(L"log");
    watch.answer = options.Optional(L"answer", L"ok");
    if (watch.answer != L"ok" && watch.answer != L"enter" && watch.answer != L"escape" && watch.answer != L"none")
        throw std::runtime_error("unknown answer " + e2e::Utf8FromWide(watch.answer));
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, watch.process_id);
    if (!process) throw std::runtime_error("cannot open the watched process");
    e2e::AppendLogRecord(watch.log, {"watching", Now()});
    while (WaitForSingleObject(process, 50) == WAIT_TIMEOUT) LookOnce(watch);
    for (size_t open = watch.dialogs.size(); open > 0; --open) e2e::AppendLogRecord(watch.log, {"gone", Now()});
    e2e::AppendLogRecord(watch.log, {"ended", Now()});
    CloseHandle(process);
    return 0;
}

}  // namespace

int main() {
    try {
        return Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "e2e_watcher: %s\n", error.what());
        return 2;
    }
}
