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
    if (kCopiesEveryView || blocks_.empty() || blocks_.back().size - used_ < text.size()) {
        // Earlier blocks stay where they are: views of them stay valid.
        const size_t size = kCopiesEveryView ? text.size() : std::max(kBlockBytes, text.size());
        blocks_.push_back(Block{std::make_unique<char[]>(size), size});
        used_ = 0;
    }
    char* place = blocks_.back().bytes.get() + used_;
    std::memcpy(place, text.data(), text.size());
    used_ += text.size();
    return std::string_view(place, text.size());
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
