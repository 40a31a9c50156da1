#pragma once
// What the record of a run says of the run itself: when it began, and the
// account it runs as.
#include <string>

namespace sys {

// The local date and time with its offset from UTC, to the second:
// "2027-01-04 18:28:28 +01:00".
std::string LocalTimeText();

// The account the program runs as, "DOMAIN\name" (UTF-8): "NT
// AUTHORITY\SYSTEM" for the system account. "(unknown)" when the system
// cannot tell.
std::string AccountName();

}  // namespace sys
