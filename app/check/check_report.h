#pragma once
// The two forms of the checker's answer: a readable report for a person at
// the console and one JSON document for scripts. Both are UTF-8; values of
// the list are converted from the ANSI code page.
#include <string>
#include <vector>

#include "app/check/list_check.h"
#include "sys/window_survey.h"

namespace app::check {

std::string ReportText(const ListCheck& check);
// {"list": path, "encoding": "code page 932" | "UTF-8 with byte order mark" |
// "UTF-8" | null (no file), "session": the session number | null,
// "warnings": [...], "rows": [{"row", "application", "class", "mutex",
// "probe", "mutexState", "systemCode", "window" (with "otherWindows" of its
// program), "action", "afterWindowGone", "looksAtMutexAgain",
// "classPrograms": [{"pid", "image"}], "warnings"}]}: the top-level warnings
// are those about the file as a whole and the session.
std::string ReportJson(const ListCheck& check);

// The visible top-level windows, for finding the class name to list.
std::string WindowsText(const std::vector<sys::WindowFacts>& windows);
// {"windows": [{"handle", "class", "title", "pid", "image"}]}
std::string WindowsJson(const std::vector<sys::WindowFacts>& windows);

}  // namespace app::check
