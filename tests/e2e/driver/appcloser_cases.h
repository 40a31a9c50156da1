#pragma once
// What the program's cases share: list files, targets, the texts the program
// shows, and the checks that hold after every run.
#include <string>
#include <vector>

#include "app/close_policy.h"
#include "tests/e2e/driver/scenario.h"

namespace e2e {

// One row of the list, as bytes in the list file's code page.
struct ListRow {
    std::string application;
    std::string class_name;
    std::string mutex;
};

// A list file with the program's header line. The header line ends with
// CR LF, the rows with LF alone: a program that wrote the list back, which a
// run must never do, would end them all with CR LF and so be seen.
std::string ListFile(const std::vector<ListRow>& rows, const std::string& header = "APPLICATIONNAME,CLASSNAME,MUTEX");
std::string Ascii(const std::wstring& text);
Scenario WithList(std::string list_file);

TargetSetup WindowTarget(const std::string& id, const std::wstring& class_name, const std::wstring& behaviour);
// A target that only holds the mutex "Global\" + mutex_value: the
// application as it runs in another user's session.
TargetSetup MutexOnlyTarget(const std::string& id, const std::wstring& mutex_value);

// The code page of a Japanese system: Shift-JIS.
inline constexpr unsigned kShiftJis = 932;

extern const char* const kStillOpenSuffix;
extern const char* const kHeldByAnotherUserSuffix;

// The run ended by itself and left its folder as it found it: the list file
// byte for byte, and no file or folder added.
void ExpectCleanRun(const RunRecord& run);
// The failure dialog: titled "エラー", error icon, one button OK, centred on
// the screen, gone when answered.
void ExpectFailureDialog(const DialogRecord& dialog, const std::string& text);
// The suite runs under a Japanese locale: the system's code page is
// Shift-JIS.
void ExpectJapaneseSystem();
// The close policy's numbers (app/close_policy.h), as the suite measures
// them: the requests an application gets at most, and the shortest time a
// pause may seem to take (timers and process switches under Wine are not
// exact; a pause is never seen much shorter than it is).
inline constexpr size_t kRequests = app::kMaxCloseRequests;
inline constexpr double kShortestPause = app::kPauseAfterCloseRequest - 50.0;
// What a case takes beyond the closer's own pauses and waits (Wine starting
// and ending processes, the watcher answering a box), at most: far below
// any wait of the close policy.
inline constexpr double kWineSlack = 3000;
// How long a case of all requests takes, about: for starting it early.
inline constexpr int kSecondsOfAllRequests =
    static_cast<int>(app::kMaxCloseRequests * app::kPauseAfterCloseRequest / 1000) + 2;
// The spacing of close requests that the program pauses after: one pause,
// and at most two.
void ExpectOnePauseApart(const std::vector<double>& requests);

}  // namespace e2e
