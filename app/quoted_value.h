#pragma once
// A value of the list as the checker's reports and the run's record show it.
#include <string>
#include <string_view>

namespace app {

// The value (ANSI bytes, as the list is read) in UTF-8 between double quotes:
// "Editor - a.txt". The quotes show blanks at either end and an empty value.
std::string QuotedValue(std::string_view ansi);

}  // namespace app
