#pragma once
// Pieces of a JSON document: UTF-8 text as a JSON string.
#include <string>
#include <string_view>

namespace app::check {

// The text in double quotes, with quotes, backslashes and control bytes
// escaped; other bytes (UTF-8 included) as they are.
std::string JsonString(std::string_view utf8);

}  // namespace app::check
