// The current row's texts made for views, freed when the row is left.
#include "csvtable/rows/view_texts.h"

#include <algorithm>
#include <cstring>

namespace csvtable {

namespace {

// A block holds the texts of a row of common length without another.
constexpr size_t kBlockBytes = 4096;

}  // namespace

std::string_view CsvRowScratch::Keep(std::string_view text) {
    if (text.empty()) return {};
    char* place = Room(text.size());
    std::memcpy(place, text.data(), text.size());
    return Made(place, text.size());
}

char* CsvRowScratch::Room(size_t size) {
    if (kCopiesEveryView || blocks_.empty() || blocks_.back().size - used_ < size) {
        // Earlier blocks stay where they are: views of them stay valid.
        const size_t bytes = kCopiesEveryView ? std::max<size_t>(size, 1) : std::max(kBlockBytes, size);
        blocks_.push_back(Block{std::make_unique<char[]>(bytes), bytes});
        used_ = 0;
    }
    return blocks_.back().bytes.get() + used_;
}

void CsvRowScratch::Forget() {
    if (kCopiesEveryView) {
        blocks_.clear();
    } else if (blocks_.size() > 1) {
        blocks_.erase(blocks_.begin() + 1, blocks_.end());
    }
    used_ = 0;
}

}  // namespace csvtable
