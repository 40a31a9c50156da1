// The close policy in words, derived from its numbers.
#include "app/close_policy.h"

namespace app {

namespace {

std::string CountInWords(int count) {
    static const char* const kWords[] = {"no",    "one",   "two",  "three", "four",   "five",  "six",
                                         "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    return count >= 0 && count < static_cast<int>(std::size(kWords)) ? kWords[count] : std::to_string(count);
}

}  // namespace

sys::WindowHandle LastLook(const std::string& className) { return sys::FindWindowByClass(className); }

std::string RequestCountInWords() { return CountInWords(kMaxCloseRequests); }

std::string PauseInWords() {
    if (kPauseAfterCloseRequest == 1000) return "a second";
    if (kPauseAfterCloseRequest % 1000 == 0) return std::to_string(kPauseAfterCloseRequest / 1000) + " seconds";
    return std::to_string(kPauseAfterCloseRequest) + " milliseconds";
}

std::string CloseRequestsInWords() { return "up to " + RequestCountInWords() + " times, " + PauseInWords() + " apart"; }

}  // namespace app
