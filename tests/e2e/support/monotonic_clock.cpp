/*
 * Divides the performance counter by its ticks per millisecond, worked out once at the first call
 * because the frequency is fixed while the system runs.
 */
#include "tests/e2e/support/monotonic_clock.h"

#include <windows.h>

namespace e2e {

double MonotonicMilliseconds() {
    static const double ticks_per_millisecond = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / ticks_per_millisecond;
}

}  // namespace e2e
