#pragma once
// printf-style formatting into a std::string (the compilers we target have no
// <format> yet); the format attribute lets the compiler check every call.
#include <string>

namespace rtl {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace rtl
