// A vector of names with their places, sorted by a hash that ignores the
// case of ASCII letters: a lookup compares one number per step and the text
// of a name only where the hash is the same.
#include "rtl/ascii_name_index.h"

#include <algorithm>

#include "rtl/text.h"

namespace rtl {

namespace {

// FNV-1a over the bytes with ASCII letters taken as upper case, so that names
// that SameTextAscii holds equal hash alike.
uint64_t HashIgnoringAsciiCase(std::string_view name) {
    uint64_t hash = 14695981039346656037u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(AsciiUpper(c))) * 1099511628211u;
    return hash;
}

}  // namespace

std::vector<AsciiNameIndex::Entry>::const_iterator AsciiNameIndex::FirstWithHash(uint64_t hash) const {
    return std::lower_bound(entries_.begin(), entries_.end(), hash,
                            [](const Entry& entry, uint64_t key) { return entry.hash < key; });
}

std::vector<AsciiNameIndex::Entry>::const_iterator AsciiNameIndex::Lookup(std::string_view name, uint64_t hash) const {
    for (auto at = FirstWithHash(hash); at != entries_.end() && at->hash == hash; ++at) {
        if (SameTextAscii(at->name, name)) return at;
    }
    return entries_.end();
}

void AsciiNameIndex::Add(std::string_view name, int place) {
    const uint64_t hash = HashIgnoringAsciiCase(name);
    if (Lookup(name, hash) != entries_.end()) return;
    // After the names of the same hash, so that they keep the order added.
    const auto after = std::upper_bound(entries_.begin(), entries_.end(), hash,
                                        [](uint64_t key, const Entry& entry) { return key < entry.hash; });
    entries_.insert(after, Entry{hash, name, place});
}

int AsciiNameIndex::Find(std::string_view name) const {
    const auto found = Lookup(name, HashIgnoringAsciiCase(name));
    return found == entries_.end() ? -1 : found->place;
}

}  // namespace rtl
