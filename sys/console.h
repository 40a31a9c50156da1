#pragma once
// The standard output and error of a console program. Texts are UTF-8 in the
// program; a console is written in UTF-16, so that Japanese shows correctly
// whatever the console's code page, and a file or pipe gets UTF-8 bytes with
// CR LF line ends (the portable build's in-memory console keeps LF).
#include <string>
#include <string_view>

namespace sys {

void WriteStandardOutput(std::string_view utf8);
void WriteStandardError(std::string_view utf8);

}  // namespace sys
