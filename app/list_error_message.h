#pragma once
// The message of an error met while reading the list, as the closer's plain
// box shows it and the checker prints it: the program's own errors by their
// message, a list's encoding error with its character in UTF-8, what() of
// any other error.
#include <exception>
#include <string>

namespace app {

struct ListErrorMessage {
    // In the ANSI code page, as every message of the program's own errors.
    std::string ansi;
    // Follows the ANSI part, in UTF-8: the place and the character of an
    // encoding error; empty for every other error.
    std::string utf8;
};

ListErrorMessage ListErrorMessageOf(const std::exception& error);

}  // namespace app
