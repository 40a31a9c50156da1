#pragma once
// How far apart two names are, for the checker's guesses at what a list
// author meant: a column name typed wrong, a class name with a letter
// missing. ASCII letter case is ignored, as the system's lookups ignore it.
#include <cstddef>
#include <string_view>

namespace app::check {

// How many single-byte edits (insert, delete, replace) turn one name into
// the other.
std::size_t EditDistance(std::string_view from, std::string_view to);

// The length of the longest sequence of bytes that both names hold in the
// same order, not necessarily side by side: "APPNAME" lies whole in
// "APPLICATIONNAME", so the one is a shortening of the other.
std::size_t CommonSubsequenceLength(std::string_view left, std::string_view right);

}  // namespace app::check
