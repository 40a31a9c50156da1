// The fake system's run facts: fixed texts that tests may change; and no
// crash guard, so that a test that crashes fails loudly.
#include "sys/crash_guard.h"
#include "sys/portable/fake_parts.h"
#include "sys/run_facts.h"
#include "sys/testing/fake_system.h"

namespace sys {

namespace {

struct RunFacts {
    std::string localTime = "2027-01-04 09:30:00 +01:00";
    std::string account = "TESTPC\\tester";
};

RunFacts& Facts() {
    static RunFacts facts;
    return facts;
}

}  // namespace

std::string LocalTimeText() { return Facts().localTime; }
std::string AccountName() { return Facts().account; }

void EndOnCrash(int, void (*)(const std::string&)) {}

void portable::ResetFakeRunFacts() { Facts() = RunFacts{}; }

namespace testing {

void SetAccountName(const std::string& account) { Facts().account = account; }

}  // namespace testing

}  // namespace sys
