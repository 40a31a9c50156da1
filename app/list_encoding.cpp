// How a list was saved: the ANSI code page, or UTF-8 with or without a byte order mark.
#include "app/list_encoding.h"

#include "csvtable/csv_limits.h"
#include "rtl/ansi_text.h"
#include "rtl/utf8_text.h"

namespace app {

ListEncoding ListEncodingOf(std::string_view bytes) {
    if (bytes.starts_with(csvtable::kUtf8ByteOrderMark)) return ListEncoding::Utf8WithByteOrderMark;
    bool multiByte = false;
    for (std::size_t position = 0; position < bytes.size();) {
        const std::size_t length = rtl::Utf8CharacterLength(bytes, position);
        if (length == 0) return ListEncoding::CodePage;
        multiByte = multiByte || length > 1;
        position += length;
    }
    return multiByte ? ListEncoding::Utf8 : ListEncoding::CodePage;
}

std::string ListEncodingName(ListEncoding encoding) {
    switch (encoding) {
        case ListEncoding::CodePage: return "code page " + std::to_string(rtl::AnsiCodePage());
        case ListEncoding::Utf8WithByteOrderMark: return "UTF-8 with byte order mark";
        case ListEncoding::Utf8: return "UTF-8";
    }
    return "UTF-8";
}

}  // namespace app
