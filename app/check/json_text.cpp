// UTF-8 text as a JSON string.
#include "app/check/json_text.h"

namespace app::check {

std::string JsonString(std::string_view utf8) {
    static const char digits[] = "0123456789abcdef";
    std::string json = "\"";
    for (const char c : utf8) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // bytes without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            json += "\\u00";
            json += digits[byte >> 4];
            json += digits[byte & 15];
        } else {
            json += c;
        }
    }
    return json + "\"";
}

}  // namespace app::check
