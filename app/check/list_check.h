#pragma once
// A dry run of a list: reads it exactly as the closer does and finds out,
// row by row, what the closer would do with it on this desktop now, without
// doing any of it. The probe is the closer's own (it creates the mutex and
// closes it at once, leaving nothing behind); nothing is sent to any window
// and the list file is only read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/application_window.h"
#include "app/list_encoding.h"
#include "sys/mutex_probe.h"
#include "sys/window_survey.h"

namespace app::check {

// What the closer would do with a row if it ran now.
enum class PlannedAction {
    Close,            // ask the window found to close
    HeldByOtherUser,  // report the application as held by another user
    None,             // nothing: not running, counts as closed
};

struct RowCheck {
    int row = 0;  // 1-based, in file order
    // The values as the closer reads them (bytes of the ANSI code page).
    std::string application;
    std::string className;
    std::string mutex;
    std::string probeName;  // ANSI bytes, as probed
    sys::MutexProbeResult probe{};
    FoundBy foundBy = FoundBy::Nothing;
    std::optional<sys::WindowFacts> window;  // the window the closer would find first
    PlannedAction action = PlannedAction::None;
    std::vector<std::string> warnings;  // UTF-8, one sentence each
};

struct ListCheck {
    std::string listPath;                  // the full path the table resolved (ANSI bytes)
    std::optional<ListEncoding> encoding;  // none when there is no file
    std::vector<RowCheck> rows;
    std::vector<std::string> listWarnings;  // about the file as a whole (UTF-8)

    int WarningCount() const;
};

// Reads the list through the closer's table settings and checks every row.
// A list the closer could not read raises the very error the closer would
// show (an exception of the rtl::Exception family, EListEncodingError
// among them).
ListCheck CheckList(const std::string& listPath);

}  // namespace app::check
