// The probe's name for a list's mutex value, and what the probe's answer means.
#include "app/probe_name.h"

#include <string_view>

#include "rtl/ansi_text.h"

namespace app {

namespace {
// Builds the mutex name in one scan that drops each prefix match and copies everything else, then
// reads the probe's answer as a yes or no and as text. A refused probe counts as an existing mutex
// in both readings.
constexpr std::string_view kNamespacePrefix = "Global\\";
constexpr std::string_view kUpperNamespacePrefix = "GLOBAL\\";
}  // namespace

std::string ProbeNameFor(const std::string& mutexValue) {
    // Offsets found in upper are used on mutexValue too, so the scan relies on upper-casing
    // keeping byte positions.
    const std::string upper = rtl::AnsiUpperCase(mutexValue);
    std::string name(kNamespacePrefix);
    std::string::size_type i = 0;
    while (i < mutexValue.size()) {
        // A tail shorter than the prefix compares unequal, so no length check is needed.
        // "Global\GLOBAL\App" skips 7 bytes twice, then copies "App".
        if (upper.compare(i, kUpperNamespacePrefix.size(), kUpperNamespacePrefix) == 0) {
            i += kUpperNamespacePrefix.size();
            continue;
        }
        const std::string::size_type length = rtl::AnsiCharacterLength(mutexValue, i);
        name.append(mutexValue, i, length);
        i += length;
    }
    return name;
}

bool MutexExists(sys::MutexProbeAnswer answer) {
    return answer == sys::MutexProbeAnswer::Exists || answer == sys::MutexProbeAnswer::Refused;
}

std::string ProbeFindingText(const sys::MutexProbeResult& probe) {
    switch (probe.answer) {
        case sys::MutexProbeAnswer::Absent: return "no such mutex";
        case sys::MutexProbeAnswer::Exists: return "exists";
        case sys::MutexProbeAnswer::Refused: return "exists, refused to this user (system code 5)";
        // Leaves the switch for the text below, the only one that uses lastError.
        case sys::MutexProbeAnswer::Failed: break;
    }
    return "could not be probed (system code " + std::to_string(probe.lastError) + ")";
}

}  // namespace app
