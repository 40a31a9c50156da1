// A sorted vector of names with their places, case of ASCII letters ignored.
#include "rtl/ascii_name_index.h"

#include <algorithm>

#include "rtl/text.h"

namespace rtl {

namespace {

bool NameBefore(std::string_view left, std::string_view right) { return CompareTextAscii(left, right) < 0; }

}  // namespace

void AsciiNameIndex::Add(std::string_view name, int place) {
    const auto at =
        std::lower_bound(entries_.begin(), entries_.end(), name,
                         [](const Entry& entry, std::string_view key) { return NameBefore(entry.name, key); });
    if (at != entries_.end() && SameTextAscii(at->name, name)) return;
    entries_.insert(at, Entry{name, place});
}

int AsciiNameIndex::Find(std::string_view name) const {
    const auto at =
        std::lower_bound(entries_.begin(), entries_.end(), name,
                         [](const Entry& entry, std::string_view key) { return NameBefore(entry.name, key); });
    return at != entries_.end() && SameTextAscii(at->name, name) ? at->place : -1;
}

}  // namespace rtl
