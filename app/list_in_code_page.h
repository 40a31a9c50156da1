#pragma once
// A list file's bytes as the closer reads them: in the system's ANSI code
// page. A list saved in that code page is taken as it is; a UTF-8 list is
// converted character by character, exactly, or refused.
#include <string>
#include <string_view>

#include "app/list_encoding.h"
#include "rtl/file_system.h"

namespace app {

// bytes: the list file at path, encoded as encoding says. Without a byte
// order mark, in the ANSI code page. Raises EListEncodingError for the
// first character the code page cannot hold, or the first byte that is no
// UTF-8 after a byte order mark; it names the row and the column when a
// value of the list holds it (the list is read once more, as UTF-8, through
// files to find it), else the line.
std::string ListInCodePage(std::string_view bytes, ListEncoding encoding, const std::string& path,
                           rtl::FileSystem& files);

}  // namespace app
