#pragma once
// printf-style formatting into a std::string (the compilers we target have no
// <format> yet); the format attribute lets the compiler check every call.
#include <string>

#include "rtl/compiler.h"

namespace rtl {

std::string Format(const char* format, ...) RTL_PRINTF_FORMAT(1, 2);

}  // namespace rtl
