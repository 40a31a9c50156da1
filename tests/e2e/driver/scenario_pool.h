#pragma once
// Runs the cases' scenarios side by side, a few at a time, so that the suite
// takes little longer than its slowest case: most of a case is waiting on
// the program's pauses after each close request. Cases do not see each other: each has its
// own folder, its own window class, title and mutex names, and its watcher
// follows only its own program.
//
// A scenario is registered under the full name of the test that checks it
// ("Suite.Name"); the scenarios of the tests selected to run are started
// before the first test, and a test waits for its scenario's record. A
// scenario that was not started (another test asks for it) runs when asked.
#include <functional>
#include <string>

#include "tests/e2e/driver/scenario.h"

namespace e2e {

// Registers a scenario of the test; returns its key. A test may have several.
// For static initialisers beside the test.
std::string RegisterScenario(const std::string& test_name, std::function<Scenario()> make);

// Starts the scenarios of the selected tests, at most `lanes` at once, the
// longest first; a scenario that names no program of its own runs this one.
void StartSelectedScenarios(const std::wstring& program, int lanes);

// The record of the scenario, once its run has ended.
const RunRecord& AwaitScenario(const std::string& key);

// Waits until every started scenario has ended; before the process ends.
void JoinScenarioLanes();

// A name that no other case and no other run of the suite uses.
std::wstring UniqueName(const std::wstring& base);

}  // namespace e2e
