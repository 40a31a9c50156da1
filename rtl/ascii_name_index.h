#pragma once
// Places found by name, ASCII letter case ignored: one vector sorted by a
// hash of the name, with no allocation per name, for lists that look up each
// of their names as they are built (a table's columns as a file is opened).
#include <cstdint>
#include <string_view>
#include <vector>

namespace rtl {

class AsciiNameIndex {
public:
    // Records name at place; a name the index has already keeps its earlier
    // place. The index keeps a view: the text must live as long as the entry.
    void Add(std::string_view name, int place);
    // The place of that name, or -1.
    int Find(std::string_view name) const;
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        uint64_t hash;
        std::string_view name;
        int place;
    };
    // The first entry whose hash is not below hash.
    std::vector<Entry>::const_iterator FirstWithHash(uint64_t hash) const;
    // The entry of that name among those with its hash, or end.
    std::vector<Entry>::const_iterator Lookup(std::string_view name, uint64_t hash) const;

    // Sorted by hash; names of one hash in the order added.
    std::vector<Entry> entries_;
};

}  // namespace rtl
