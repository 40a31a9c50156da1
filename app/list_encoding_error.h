#pragma once
// A list saved as UTF-8 that the closer cannot take into the ANSI code page:
// a character the code page has no form of, or (after a byte order mark)
// bytes that are no UTF-8. The message names the list, the row and column
// (or the line) and the character.
#include <string>

#include "rtl/exception.h"

namespace app {

class EListEncodingError : public rtl::Exception {
public:
    // place: "row 2, column CLASSNAME" or "line 5"; problem and ansiProblem:
    // what is wrong there, in UTF-8 with the character itself and in ASCII
    // with the character's code point alone.
    EListEncodingError(std::string listPath, const std::string& place, const std::string& problem,
                       const std::string& ansiProblem)
        : Exception(listPath + ": " + place + ": " + ansiProblem),
          listPath_(std::move(listPath)),
          detail_(place + ": " + problem) {}

    // Message() is ANSI bytes, as every message of the family is, so it can
    // hold the character by its code point only. For display: the list's
    // path (ANSI bytes) and the rest in UTF-8.
    const std::string& ListPath() const { return listPath_; }
    const std::string& Utf8Detail() const { return detail_; }

private:
    std::string listPath_;
    std::string detail_;
};

}  // namespace app
