#pragma once
// The programs of the windows that the closer asks to close for one row,
// opened for waiting before the first request reaches them, so that the
// closer can tell when each has ended however early that is, and never
// mistakes a later program of the same process id for it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/application_window.h"
#include "app/row_decision.h"
#include "sys/process_watch.h"

namespace app {

class RowPrograms {
public:
    // Keeps the program of a window that the closer is about to ask to
    // close, once per program, where the closer waits for it
    // (WaitsForProgramOf).
    void Keep(const ApplicationWindow& window);

    // Once the row's window has gone (after the request that returned at
    // wentAt, on the clock of sys::MonotonicMilliseconds), with the look
    // that found it gone just made: for each program kept, in turn, whether it
    // has ended, goes on with other windows, or still runs without one; a
    // program of the last kind is waited for until it ends or the deadline
    // has come. Records a line for each ("process 2816 (editor.exe): ended
    // 3.2 s after its window went") and returns their fates, in the order
    // kept.
    std::vector<ProgramFate> AwaitEnd(std::int64_t wentAt, std::int64_t deadline,
                                      const std::function<void(const std::string&)>& record) const;

private:
    struct Kept {
        sys::WatchedProcess process;
        std::string imageName;  // empty when the system does not tell it
    };
    std::vector<Kept> kept_;
};

}  // namespace app
