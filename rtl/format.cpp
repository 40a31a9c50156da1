// printf-style formatting into a std::string.
#include "rtl/format.h"

#include <cstdarg>
#include <cstdio>

namespace rtl {

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    // Measuring uses up the list it reads, so args stays fresh for the writing pass.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string result;
    // A negative length, a formatting error, gives an empty string.
    if (length > 0) {
        result.resize(static_cast<size_t>(length));
        // Three characters need room for 4: the NUL lands on the string's own terminator.
        std::vsnprintf(result.data(), result.size() + 1, format, args);
    }
    va_end(args);
    return result;
}

}  // namespace rtl
