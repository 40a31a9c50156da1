#pragma once
// How the closer closes one application, written down once: the closer acts
// on it, the checker and the record describe it from it, and the tests and
// the guides are checked against it.
//
// The closer asks the application's window to close, pausing after each
// request, up to kMaxCloseRequests times while a window is found; after the
// last request and its pause it looks once more, by class name only, and
// reports a window still found then. Once the window has gone it waits, up
// to kWaitForProgramEnd, for the program that showed it to end (what it
// makes of each program: app/row_decision.h).
#include <cstdint>
#include <string>

#include "sys/window_lookup.h"

namespace app {

// Close requests made to one application, at most.
inline constexpr int kMaxCloseRequests = 10;
// The pause after each close request, in milliseconds.
inline constexpr unsigned kPauseAfterCloseRequest = 1000;
// Once an application's window has gone, the longest the closer waits for
// its program to end and, where the probe found the application's mutex,
// for the mutex to go, in milliseconds: long enough for a mail client to
// flush its data, short enough that an unattended run always ends. A
// program that ends with its window costs no wait at all.
inline constexpr unsigned kWaitForProgramEnd = 30000;
// Within that wait, how often the mutex is looked at again while it is
// still there, in milliseconds.
inline constexpr unsigned kMutexLookInterval = 500;
// The longest a close request may stay pending while its program goes on
// answering the system (it asks its user a question, "save changes?"), in
// milliseconds: long enough for a person at the screen to answer, short
// enough that a run with no one there ends. The window is then sent no
// further request and reported as not closed; its program keeps its
// question and its document.
inline constexpr unsigned kWaitForAnswer = 120000;
// While a request is pending, how often the record says so, in milliseconds.
inline constexpr unsigned kPendingNoteInterval = 10000;
// The longest one of the closer's own boxes waits for OK on a visible
// desktop, in milliseconds; then it goes as if answered, and the boxes
// after it in the run are passed over at once: no one is at the screen.
inline constexpr unsigned kBoxAnswerBound = 120000;
// A program of the system account (or on a window station no one sees)
// closes through a copy of itself in each signed-in user's session (see
// app/sessions/). The copies run side by side; it waits for them all
// until one deadline, which an honest copy never reaches: the time a copy
// takes to start and read the list, and for each row the longest a row
// can take, a question's bound, every request to a hung program and its
// pause, and the wait for its program. A copy still running then is ended
// and counts as not closed.
inline constexpr unsigned kCopyStartAllowance = 30000;
// How long a close request to a program that stopped answering takes at
// most before the system reports it hung, in milliseconds.
inline constexpr unsigned kHungRequestAllowance = 5000;
inline constexpr unsigned kRowAllowance =
    kWaitForAnswer + kMaxCloseRequests * (kHungRequestAllowance + kPauseAfterCloseRequest) + kWaitForProgramEnd;
// The deadline for the copies of a run over a list of that many rows, in
// milliseconds from their start.
std::int64_t CopiesDeadline(int rows);

// The last look, after the last request and its pause: by class name only.
// A window found only by its title may belong to any program and is never
// reported as still open.
sys::WindowHandle LastLook(const std::string& className);
// Why a window found by its title alone is never reported, for the texts
// that warn of it.
inline constexpr const char* kLastLookInWords = "its last look is by class name only";

// The policy in words, for texts a person reads: "up to ten times, a second
// apart".
std::string CloseRequestsInWords();
// "ten", for kMaxCloseRequests.
std::string RequestCountInWords();
// "a second", for kPauseAfterCloseRequest ("2 seconds", "500 milliseconds"
// for other values).
std::string PauseInWords();
// "30 seconds", for kWaitForProgramEnd.
std::string ProgramWaitInWords();
// "2 minutes", for kWaitForAnswer and kBoxAnswerBound.
std::string AnswerWaitInWords();
std::string BoxWaitInWords();
// A time as the record gives it: "30 s", "3.2 s".
std::string SecondsText(std::int64_t milliseconds);

}  // namespace app
