// The request is sent by a worker thread, so that the calling thread can
// stop waiting for a target that has stopped handling messages, or that
// waits for its user, which a plain synchronous send from the calling
// thread never could. The caller watches the target meanwhile: it goes on
// waiting while the system sees the target handle messages (a target asking
// its user a question runs a modal loop and so counts as responding), up to
// the bound, and gives up at once when the system reports the target hung
// while it shows no question.
// A worker left behind stays blocked in its send until the target recovers,
// its user answers, or the process ends; it holds nothing the caller needs.
#include <windows.h>

#include <atomic>

#include "sys/close_request.h"

namespace sys {

namespace {

// How often the waiting caller looks at the target's state.
constexpr DWORD kWatchIntervalMilliseconds = 100;

struct PendingRequest {
    HWND target;
    HANDLE handled;               // set by the worker once the send returned
    std::atomic<int> holders{2};  // the caller and the worker
    std::atomic<bool> refused{false};

    void Release() {
        if (--holders == 0) {
            CloseHandle(handled);
            delete this;
        }
    }
};

// Sends the request; true when the system refused to deliver it. A message
// to a program of higher rights is blocked (user interface privilege
// isolation) and leaves ERROR_ACCESS_DENIED; the window's answer to WM_CLOSE
// tells nothing, so the last-error code is cleared first and read after.
bool SendRefused(HWND target) {
    SetLastError(ERROR_SUCCESS);
    SendMessageA(target, WM_CLOSE, 0, 0);
    return GetLastError() == ERROR_ACCESS_DENIED;
}

DWORD WINAPI SendOnWorker(void* parameter) {
    auto* request = static_cast<PendingRequest*>(parameter);
    request->refused = SendRefused(request->target);
    SetEvent(request->handled);
    request->Release();
    return 0;
}

// The request through the system's own bounded send, for when no worker
// thread can be made.
CloseRequestOutcome SendWithoutWorker(HWND target, unsigned answerBound) {
    SetLastError(ERROR_SUCCESS);
    DWORD_PTR result = 0;
    const UINT limit = answerBound != 0 ? answerBound : INFINITE;
    if (SendMessageTimeoutA(target, WM_CLOSE, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, limit, &result) != 0) {
        return CloseRequestOutcome::Handled;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED) return CloseRequestOutcome::NotDelivered;
    if (error == ERROR_TIMEOUT) {
        return IsHungAppWindow(target) ? CloseRequestOutcome::TargetHung : CloseRequestOutcome::Unanswered;
    }
    // The window went meanwhile, or the system failed the call: as a send
    // to a window that is gone.
    return CloseRequestOutcome::Handled;
}

struct ThreadWindowSearch {
    HWND target;
    bool found = false;
};

// A question of the target to its user: a visible, enabled window of the
// target's thread that the target owns or that is a dialog box, as a
// message box is.
BOOL CALLBACK FindQuestion(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<ThreadWindowSearch*>(parameter);
    if (window == search->target || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (GetWindow(window, GW_OWNER) == search->target || lstrcmpW(className, L"#32770") == 0) {
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

bool ShowsQuestion(HWND target) {
    ThreadWindowSearch search{target};
    const DWORD thread = GetWindowThreadProcessId(target, nullptr);
    if (thread != 0) EnumThreadWindows(thread, FindQuestion, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

CloseRequestOutcome SendCloseRequest(WindowHandle window, const CloseRequestWait& wait) {
    HWND target = reinterpret_cast<HWND>(window.Value());
    HANDLE handled = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto* request = handled ? new PendingRequest{target, handled} : nullptr;
    HANDLE worker =
        request ? CreateThread(nullptr, 64 * 1024, SendOnWorker, request, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr)
                : nullptr;
    if (!worker) {
        // Without a worker, fall back to the system's bounded send, which
        // also gives up on a target that the system reports hung.
        if (request) {
            CloseHandle(handled);
            delete request;
        }
        return SendWithoutWorker(target, wait.answerBound);
    }
    CloseHandle(worker);

    CloseRequestOutcome outcome = CloseRequestOutcome::Handled;
    const ULONGLONG sentAt = GetTickCount64();
    ULONGLONG nextNote = wait.noteInterval;
    for (;;) {
        const DWORD woke =
            MsgWaitForMultipleObjectsEx(1, &request->handled, kWatchIntervalMilliseconds, QS_SENDMESSAGE, 0);
        if (woke == WAIT_OBJECT_0) {
            if (request->refused) outcome = CloseRequestOutcome::NotDelivered;
            break;
        }
        if (woke == WAIT_FAILED) {
            // Cannot wait in the usual way: wait plainly for the worker, as
            // long as the bound allows.
            const DWORD limit = wait.answerBound != 0 ? wait.answerBound : INFINITE;
            if (WaitForSingleObject(request->handled, limit) != WAIT_OBJECT_0) {
                outcome = CloseRequestOutcome::Unanswered;
            } else if (request->refused) {
                outcome = CloseRequestOutcome::NotDelivered;
            }
            break;
        }
        if (woke == WAIT_OBJECT_0 + 1) {
            // Handles the messages sent to this thread; posted ones stay queued.
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        } else if (IsHungAppWindow(target) && !ShowsQuestion(target)) {
            // A thread idle in its question's modal loop is now and then
            // read as hung (Wine's test is a moment's look at whether it
            // waits for input). Given up on then, the target would be sent
            // the next requests into its question's loop; the bound ends a
            // wait for a question all the same.
            outcome = CloseRequestOutcome::TargetHung;
            break;
        }
        const ULONGLONG waited = GetTickCount64() - sentAt;
        if (wait.answerBound != 0 && waited >= wait.answerBound) {
            outcome = ShowsQuestion(target) ? CloseRequestOutcome::AsksItsUser : CloseRequestOutcome::Unanswered;
            break;
        }
        if (wait.noteInterval != 0 && waited >= nextNote) {
            if (wait.onPending) wait.onPending(static_cast<std::int64_t>(nextNote), ShowsQuestion(target));
            nextNote += wait.noteInterval;
        }
    }
    request->Release();
    return outcome;
}

}  // namespace sys
