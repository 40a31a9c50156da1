// A list value in quotes, for a person to read.
#include "app/quoted_value.h"

#include "rtl/ansi_text.h"

namespace app {

// Built by appending: g++ 12 warns wrongly about "\"" + text.
std::string QuotedValue(std::string_view ansi) {
    std::string quoted(1, '"');
    quoted += rtl::Utf8FromAnsi(ansi);
    quoted += '"';
    return quoted;
}

}  // namespace app
