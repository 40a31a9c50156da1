// What the closer decides for a row, at each of its steps.
#include "app/row_decision.h"

#include <algorithm>

#include "app/probe_name.h"

namespace app {

// Turns what was observed about a row into decisions, without touching the system itself. A row
// starts with DecideAtStart, where a window outranks the probe. Once the window has gone, FateOf
// judges each program, DecideAfterWindowWent combines the fates, and DecideAfterMutexLook has the
// last word where LooksAtMutexAgain is true. FailureOf translates a decision into what is
// reported.
RowDecision DecideAtStart(sys::MutexProbeAnswer probe, bool windowHere) {
    if (windowHere) return RowDecision::Close;
    return MutexExists(probe) ? RowDecision::HeldElsewhere : RowDecision::NotRunning;
}

bool WaitsForProgramOf(FoundBy foundBy) { return foundBy == FoundBy::Class; }

ProgramFate FateOf(bool ended, bool watched, int visibleWindows) {
    if (ended) return ProgramFate::Ended;
    // Tested before watched: a program that could not be opened but shows 2 windows is Hosted, not
    // NotWatched.
    if (visibleWindows > 0) return ProgramFate::Hosted;
    return watched ? ProgramFate::StillRunning : ProgramFate::NotWatched;
}

RowDecision DecideAfterWindowWent(const std::vector<ProgramFate>& fates) {
    const auto any = [&](ProgramFate fate) { return std::find(fates.begin(), fates.end(), fate) != fates.end(); };
    // One StillRunning outweighs any number of Hosted. An empty list matches neither test and
    // gives Closed.
    if (any(ProgramFate::StillRunning)) return RowDecision::StillRunning;
    if (any(ProgramFate::Hosted)) return RowDecision::Hosted;
    return RowDecision::Closed;
}

bool LooksAtMutexAgain(sys::MutexProbeAnswer firstProbe, const std::vector<ProgramFate>& fates) {
    // all_of is true for an empty range, so without the empty test a row with no program waited
    // for would pass.
    return MutexExists(firstProbe) && !fates.empty() && std::all_of(fates.begin(), fates.end(), [](ProgramFate fate) {
               return fate == ProgramFate::Ended || fate == ProgramFate::NotWatched;
           });
}

RowDecision DecideAfterMutexLook(sys::MutexProbeAnswer secondProbe) {
    return MutexExists(secondProbe) ? RowDecision::HeldElsewhere : RowDecision::Closed;
}

Failure FailureOf(RowDecision decision) {
    switch (decision) {
        case RowDecision::HeldElsewhere: return Failure::HeldByAnotherUser;
        case RowDecision::StillOpen:
        case RowDecision::Unanswered:
        case RowDecision::StillRunning: return Failure::NotClosed;
        case RowDecision::Close:
        case RowDecision::NotRunning:
        case RowDecision::Closed:
        case RowDecision::Hosted: break;
    }
    return Failure::None;
}

}  // namespace app
