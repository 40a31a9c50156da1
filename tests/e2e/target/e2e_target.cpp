// A stand-in for an application that the closer is asked to close.
//
//   e2e_target --log FILE [--class NAME] [--title TEXT] [--mutex NAME]
//              [--behaviour closes|never|after:N|hangs|asks:MILLISECONDS|asks:never]
//              [--window no] [--lifetime MILLISECONDS]
//              [--linger MILLISECONDS|forever] [--second-window CLASS]
//
// It optionally holds the named mutex (the full kernel name, e.g.
// "Global\x"), shows one top-level window of the given class and title, and
// logs each WM_CLOSE it receives with the time, so that the suite can count
// the requests and measure their spacing. Once that window is destroyed the
// program ends, or with --linger goes on without a window for that long (a
// program that saves its data after its window went), or for good (one that
// goes on in the notification area). --second-window shows a second visible
// window of the given class, which stays: the program goes on with it.
// Behaviours on WM_CLOSE:
//   closes     closes at the first request
//   never      ignores every request
//   after:N    closes at the N-th request
//   hangs      stops handling messages for good (its UI thread sleeps)
//   asks:MS    asks its user a question in a modal box, which a user of this
//              program answers after MS milliseconds; then it closes
//   asks:never asks, and no one answers: the question stays up for good
// Log records: ready, close, asking, answered, hanging, destroyed, ending
// (the program ends), each with the time of the shared clock. The program ends by itself after its lifetime
// (default five minutes) in case the suite could not end it.
#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "tests/e2e/support/command_line.h"
#include "tests/e2e/support/event_log.h"
#include "tests/e2e/support/monotonic_clock.h"
#include "tests/e2e/support/wide_text.h"

namespace {

enum class Behaviour { ClosesAfter, Never, Hangs, Asks };

struct TargetState {
    std::wstring log;
    std::wstring title;
    Behaviour behaviour = Behaviour::ClosesAfter;
    int close_at_request = 1;
    DWORD answer_delay_ms = 0;
    DWORD lifetime_ms = 300000;
    // After the main window went: end at once (0), after this long, or never.
    DWORD linger_ms = 0;
    bool second_window = false;
    HWND main_window = nullptr;
    int requests = 0;
    bool asking = false;
    DWORD ui_thread = 0;
};

void Log(const TargetState& state, const char* event) {
    e2e::AppendLogRecord(state.log, {event, std::to_string(e2e::MonotonicMilliseconds())});
}

void ParseBehaviour(const std::wstring& text, TargetState& state) {
    auto argument = [&](const wchar_t* prefix) { return std::stoul(text.substr(wcslen(prefix))); };
    if (text == L"closes") {
        state.close_at_request = 1;
    } else if (text == L"never") {
        state.behaviour = Behaviour::Never;
    } else if (text.rfind(L"after:", 0) == 0) {
        state.close_at_request = static_cast<int>(argument(L"after:"));
    } else if (text == L"hangs") {
        state.behaviour = Behaviour::Hangs;
    } else if (text.rfind(L"asks:", 0) == 0) {
        state.behaviour = Behaviour::Asks;
        state.answer_delay_ms = text == L"asks:never" ? INFINITE : argument(L"asks:");
    } else {
        throw std::runtime_error("unknown behaviour " + e2e::Utf8FromWide(text));
    }
}

BOOL CALLBACK AnswerQuestionBox(HWND window, LPARAM answered) {
    wchar_t class_name[16] = {};
    GetClassNameW(window, class_name, 16);
    if (std::wstring(class_name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    *reinterpret_cast<bool*>(answered) = true;
    return FALSE;
}

// The user who takes a while to answer the question.
DWORD WINAPI AnswerLater(void* parameter) {
    const auto* state = static_cast<const TargetState*>(parameter);
    Sleep(state->answer_delay_ms);
    bool answered = false;
    for (int attempt = 0; attempt < 200 && !answered; ++attempt) {
        EnumThreadWindows(state->ui_thread, AnswerQuestionBox, reinterpret_cast<LPARAM>(&answered));
        if (!answered) Sleep(50);
    }
    return 0;
}

// The program that goes on for a while without a window, then ends.
DWORD WINAPI EndAfterLinger(void* parameter) {
    const auto* state = static_cast<const TargetState*>(parameter);
    Sleep(state->linger_ms);
    PostThreadMessageW(state->ui_thread, WM_QUIT, 0, 0);
    return 0;
}

DWORD WINAPI EndAfterLifetime(void* parameter) {
    Sleep(static_cast<const TargetState*>(parameter)->lifetime_ms);
    ExitProcess(4);
}

void OnClose(HWND window, TargetState& state) {
    ++state.requests;
    Log(state, "close");
    switch (state.behaviour) {
        case Behaviour::ClosesAfter:
            if (state.requests >= state.close_at_request) DestroyWindow(window);
            break;
        case Behaviour::Never: break;
        case Behaviour::Hangs:
            Log(state, "hanging");
            Sleep(INFINITE);
            break;
        case Behaviour::Asks:
            // A request that arrives while the question is open is only
            // logged: the box's own message loop dispatches it to us.
            if (state.asking) break;
            state.asking = true;
            Log(state, "asking");
            if (state.answer_delay_ms != INFINITE)
                CloseHandle(CreateThread(nullptr, 0, AnswerLater, &state, 0, nullptr));
            MessageBoxW(window, L"変更を保存しますか?", state.title.c_str(), MB_OK | MB_ICONQUESTION);
            Log(state, "answered");
            DestroyWindow(window);
            break;
    }
}

LRESULT CALLBACK TargetWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* state = reinterpret_cast<TargetState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_NCCREATE: {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
            break;
        }
        case WM_CLOSE: OnClose(window, *state); return 0;
        case WM_DESTROY:
            if (window != state->main_window) return 0;
            Log(*state, "destroyed");
            // Ends here, later or never; with a second window, it goes on.
            if (state->second_window || state->linger_ms == INFINITE) return 0;
            if (state->linger_ms == 0) {
                PostQuitMessage(0);
            } else {
                CloseHandle(CreateThread(nullptr, 0, EndAfterLinger, state, 0, nullptr));
            }
            return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

int Run() {
    const auto options = e2e::CommandLineOptions::OfThisProcess();
    TargetState state;
    state.log = options.Required(L"log");
    state.title = options.Optional(L"title", L"");
    state.lifetime_ms = std::stoul(options.Optional(L"lifetime", L"300000"));
    const std::wstring linger = options.Optional(L"linger", L"0");
    state.linger_ms = linger == L"forever" ? INFINITE : std::stoul(linger);
    state.ui_thread = GetCurrentThreadId();
    ParseBehaviour(options.Optional(L"behaviour", L"closes"), state);
    CloseHandle(CreateThread(nullptr, 0, EndAfterLifetime, &state, 0, nullptr));

    if (options.Has(L"mutex") && !CreateMutexW(nullptr, TRUE, options.Required(L"mutex").c_str()))
        throw std::runtime_error("cannot create the mutex");

    if (options.Optional(L"window", L"yes") == L"no") {
        Log(state, "ready");
        Sleep(INFINITE);
    }

    const std::wstring class_name = options.Required(L"class");
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = TargetWindowProc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    window_class.lpszClassName = class_name.c_str();
    if (!RegisterClassW(&window_class)) throw std::runtime_error("cannot register the window class");
    // Top left and small, out of the way of the centred windows under test.
    HWND window = CreateWindowExW(0, class_name.c_str(), state.title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  240, 90, nullptr, nullptr, window_class.hInstance, &state);
    if (!window) throw std::runtime_error("cannot create the window");
    state.main_window = window;
    UpdateWindow(window);
    if (options.Has(L"second-window")) {
        const std::wstring second_class = options.Required(L"second-window");
        window_class.lpszClassName = second_class.c_str();
        if (second_class != class_name && !RegisterClassW(&window_class))
            throw std::runtime_error("cannot register the second window's class");
        if (!CreateWindowExW(0, second_class.c_str(), (state.title + L" (second)").c_str(),
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 100, 240, 90, nullptr, nullptr,
                             window_class.hInstance, &state))
            throw std::runtime_error("cannot create the second window");
        state.second_window = true;
    }
    Log(state, "ready");

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    Log(state, "ending");
    return 0;
}

}  // namespace

int main() {
    try {
        return Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "e2e_target: %s\n", error.what());
        return 2;
    }
}
