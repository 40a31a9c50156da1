// The close policy in words, derived from its numbers.
#include "app/close_policy.h"

#include <cstdio>

namespace app {

namespace {

// Puts the numbers of the close policy into words, so that texts built from these functions follow
// the constants when those change, and makes the last look by class name.
std::string CountInWords(int count) {
    static const char* const kWords[] = {"no",    "one",   "two",  "three", "four",   "five",  "six",
                                         "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    // The range check comes before the lookup: 10 gives "ten", while 13 or a negative count falls
    // back to digits.
    return count >= 0 && count < static_cast<int>(std::size(kWords)) ? kWords[count] : std::to_string(count);
}

std::string DurationInWords(unsigned milliseconds) {
    if (milliseconds == 60000) return "a minute";
    if (milliseconds % 60000 == 0) return std::to_string(milliseconds / 60000) + " minutes";
    if (milliseconds == 1000) return "a second";
    if (milliseconds % 1000 == 0) return std::to_string(milliseconds / 1000) + " seconds";
    return std::to_string(milliseconds) + " milliseconds";
}

}  // namespace

sys::WindowHandle LastLook(const std::string& className) { return sys::FindWindowByClass(className); }

std::string RequestCountInWords() { return CountInWords(kMaxCloseRequests); }

std::string PauseInWords() { return DurationInWords(kPauseAfterCloseRequest); }

std::string ProgramWaitInWords() { return DurationInWords(kWaitForProgramEnd); }

std::string AnswerWaitInWords() { return DurationInWords(kWaitForAnswer); }

std::string BoxWaitInWords() { return DurationInWords(kBoxAnswerBound); }

std::string CloseRequestsInWords() { return "up to " + RequestCountInWords() + " times, " + PauseInWords() + " apart"; }

std::string SecondsText(std::int64_t milliseconds) {
    if (milliseconds % 1000 == 0) return std::to_string(milliseconds / 1000) + " s";
    char text[32];
    // Rounds to one decimal: 3249 gives "3.2 s", and 29960 gives "30.0 s", unlike the "30 s" of
    // exactly 30000.
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(milliseconds) / 1000.0);
    return text;
}

std::int64_t CopiesDeadline(int rows) {
    return kCopyStartAllowance + static_cast<std::int64_t>(rows < 0 ? 0 : rows) * kRowAllowance;
}

}  // namespace app
