// The two parts of a list error's message.
#include "app/list_error_message.h"

#include "app/list_encoding_error.h"
#include "rtl/exception.h"

namespace app {

ListErrorMessage ListErrorMessageOf(const std::exception& error) {
    // An encoding error names a character the code page has no form of.
    if (const auto* encoding = dynamic_cast<const EListEncodingError*>(&error)) {
        return {encoding->ListPath(), ": " + encoding->Utf8Detail()};
    }
    const auto* own = dynamic_cast<const rtl::Exception*>(&error);
    return {own ? own->Message() : std::string(error.what()), std::string()};
}

}  // namespace app
