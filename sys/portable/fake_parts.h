#pragma once
// What the parts of the fake system share (testing/fake_system.h): the
// clock, and a reset of each part that Reset calls.
#include <cstdint>

namespace sys::portable {

// The fake clock's time, in milliseconds since the last Reset; waits move it on.
std::int64_t& FakeNow();

void ResetFakeFiles();
void ResetFakeRunFacts();
void ResetFakeSessions();

}  // namespace sys::portable
