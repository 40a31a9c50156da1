#pragma once
// The items of a list grouped by a small number (a column's place), each
// group a chain through the items' indexes, newest first: no allocation per
// group, so a list that gains an item per column stays cheap to build.
#include <cstddef>
#include <vector>

namespace rtl {

class IndexChains {
public:
    // Puts the next item (index Count()) at the head of group's chain.
    void Add(size_t group) {
        if (first_.size() <= group) first_.resize(group + 1, -1);
        next_.push_back(first_[group]);
        first_[group] = static_cast<int>(next_.size()) - 1;
    }
    int Count() const { return static_cast<int>(next_.size()); }
    // The newest item of group, or -1.
    int First(size_t group) const { return group < first_.size() ? first_[group] : -1; }
    // The item added to the same group before item, or -1.
    int Next(int item) const { return next_[static_cast<size_t>(item)]; }

private:
    std::vector<int> first_;
    std::vector<int> next_;
};

}  // namespace rtl
