#pragma once
// Places found by name, ASCII letter case ignored: one sorted vector, with no
// allocation per name, for lists that look up each of their names as they
// are built (a table's columns as a file is opened).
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
        std::string_view name;
        int place;
    };
    // Sorted by name, ASCII letter case ignored.
    std::vector<Entry> entries_;
};

}  // namespace rtl
