#pragma once
// The mistakes a list author can make in one row that the closer would not
// complain about: each makes the closer do something other than the author
// meant, while its exit code still says all went well.
#include <optional>
#include <string>
#include <vector>

#include "app/check/list_check.h"
#include "app/check/warning.h"
#include "sys/window_survey.h"

namespace app::check {

// One value of a row: what the closer reads, and what the file holds.
struct ValueFacts {
    const char* column;     // APPLICATIONNAME, CLASSNAME or MUTEX
    std::string value;      // as the closer reads it: trimmed, unquoted, cut
    std::string fullValue;  // the same, not cut
    std::string rawCell;    // the cell as it stands in the line
    std::string trimmedCell;
};

struct RowFacts {
    std::vector<ValueFacts> values;  // in the list's column order
    int cellCount = 0;               // cells in the row's line
    int headerCellCount = 0;         // columns the header names
    int windowsOfClass = 0;          // top-level windows of the row's class, of any program
    std::optional<int> repeatsRow;   // an earlier row with the same three values
    // No window was found for the row, but a visible one has a class a
    // letter or two apart (SimilarVisibleClass).
    std::optional<std::string> similarClass;
};

// The row's warnings, in the order of their kinds (app/check/warning.h);
// values of the list are converted from the ANSI code page.
std::vector<Warning> RowWarnings(const RowCheck& check, const RowFacts& facts);

// Of the visible windows' classes, the one that differs from className by a
// letter or two (ASCII case ignored, as the lookup ignores it), nearest
// first: "Notepad" for "Notpad". A name of a few letters only is never
// near another: a third of its letters may differ at most.
std::optional<std::string> SimilarVisibleClass(const std::string& className,
                                               const std::vector<sys::WindowFacts>& windows);

// A class that many programs' windows share (dialog boxes, menus, consoles):
// listing it asks whichever such window comes first to close.
std::optional<std::string> SharedSystemClass(const std::string& className);

}  // namespace app::check
