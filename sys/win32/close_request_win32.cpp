// The request is sent by a worker thread, so that the calling thread can
// stop waiting for a target that has stopped handling messages, which a
// plain synchronous send from the calling thread never could. The caller
// watches the target meanwhile: it goes on waiting as long as the system
// sees the target handle messages (a target asking its user a question runs
// a modal loop and so counts as responding), and gives up only once the
// system reports the target hung. A worker left behind stays blocked in its
// send until the target recovers or the process ends; it holds nothing the
// caller needs.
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

}  // namespace

CloseRequestOutcome SendCloseRequest(WindowHandle window) {
    HWND target = reinterpret_cast<HWND>(window.Value());
    HANDLE handled = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto* request = handled ? new PendingRequest{target, handled} : nullptr;
    HANDLE worker =
        request ? CreateThread(nullptr, 64 * 1024, SendOnWorker, request, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr)
                : nullptr;
    if (!worker) {
        // Without a worker, fall back to the plain unbounded send.
        if (request) {
            CloseHandle(handled);
            delete request;
        }
        return SendRefused(target) ? CloseRequestOutcome::NotDelivered : CloseRequestOutcome::Handled;
    }
    CloseHandle(worker);

    CloseRequestOutcome outcome = CloseRequestOutcome::Handled;
    for (;;) {
        const DWORD woke =
            MsgWaitForMultipleObjectsEx(1, &request->handled, kWatchIntervalMilliseconds, QS_SENDMESSAGE, 0);
        if (woke == WAIT_OBJECT_0) {
            if (request->refused) outcome = CloseRequestOutcome::NotDelivered;
            break;
        }
        if (woke == WAIT_OBJECT_0 + 1) {
            // Handles the messages sent to this thread; posted ones stay queued.
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            continue;
        }
        if (woke == WAIT_TIMEOUT && IsHungAppWindow(target)) {
            outcome = CloseRequestOutcome::TargetHung;
            break;
        }
        if (woke == WAIT_FAILED) {
            // Cannot wait in the usual way: wait plainly for the worker.
            WaitForSingleObject(request->handled, INFINITE);
            if (request->refused) outcome = CloseRequestOutcome::NotDelivered;
            break;
        }
    }
    request->Release();
    return outcome;
}

}  // namespace sys
