#pragma once
// One clock for the driver and its helper processes: milliseconds of the
// system-wide performance counter, so that times logged by different
// processes can be compared with each other.

namespace e2e {

double MonotonicMilliseconds();

}  // namespace e2e
