// Edit distance and common subsequence, by rows of a dynamic table.
#include "app/check/name_distance.h"

#include <algorithm>
#include <vector>

#include "rtl/text.h"

namespace app::check {

namespace {

bool SameLetter(char left, char right) { return rtl::AsciiUpper(left) == rtl::AsciiUpper(right); }

}  // namespace

std::size_t EditDistance(std::string_view from, std::string_view to) {
    std::vector<std::size_t> row(to.size() + 1);
    for (std::size_t j = 0; j <= to.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= from.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (SameLetter(from[i - 1], to[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[to.size()];
}

std::size_t CommonSubsequenceLength(std::string_view left, std::string_view right) {
    std::vector<std::size_t> row(right.size() + 1, 0);
    for (std::size_t i = 1; i <= left.size(); ++i) {
        std::size_t diagonal = 0;
        for (std::size_t j = 1; j <= right.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = SameLetter(left[i - 1], right[j - 1]) ? diagonal + 1 : std::max(row[j], row[j - 1]);
            diagonal = above;
        }
    }
    return row[right.size()];
}

}  // namespace app::check
