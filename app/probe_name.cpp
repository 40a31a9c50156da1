#include "app/probe_name.h"

#include <string_view>

#include "sys/ansi_characters.h"

namespace app {

namespace {
constexpr std::string_view NamespacePrefix = "Global\\";
constexpr std::string_view UpperNamespacePrefix = "GLOBAL\\";
}  // namespace

std::string ProbeNameFor(const std::string& mutexValue) {
    const std::string upper = sys::AnsiUpperCase(mutexValue);
    std::string name(NamespacePrefix);
    std::string::size_type i = 0;
    while (i < mutexValue.size()) {
        if (upper.compare(i, UpperNamespacePrefix.size(), UpperNamespacePrefix) == 0) {
            i += UpperNamespacePrefix.size();
            continue;
        }
        const bool doubleByte = sys::IsLeadByte(static_cast<unsigned char>(mutexValue[i])) && i + 1 < mutexValue.size();
        const std::string::size_type length = doubleByte ? 2 : 1;
        name.append(mutexValue, i, length);
        i += length;
    }
    return name;
}

}  // namespace app
