#pragma once
// What to do about a list the closer cannot read, for the common mistakes in
// its first line: a list without its header line, a list separated by
// semicolons or tabs (Excel's CSV in many countries), a column name typed
// wrong, an empty name. The closer's own message says what failed; the hint
// says what to change.
#include <optional>
#include <string>
#include <string_view>

namespace app::check {

// One sentence (UTF-8) for the list's first line (ANSI bytes, as the table
// reads it); nothing when the first line is a header the closer reads.
std::optional<std::string> HeaderHint(std::string_view firstLine);

// The first line of the list file at path, as the closer's table reads it
// (in the ANSI code page, without a byte order mark); nothing when the file
// cannot be read so.
std::optional<std::string> FirstLineOfList(const std::string& path);

}  // namespace app::check
