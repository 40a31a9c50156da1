#pragma once
// Byte-wise text helpers. Text is 8-bit in the system's ANSI code page; only
// ASCII letters, blanks and tabs are given meaning here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Removes spaces and tabs at both ends. Every field read trims its cell, and
// most cells have no blank at either end: inline, that costs two compares.
inline std::string_view TrimBlanks(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// One byte with an ASCII letter's case changed; every other byte stays.
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Turns the ASCII letters a to z to upper case; every other byte stays.
std::string AsciiUpperCase(std::string_view text);

// Equal when the texts differ at most in the case of ASCII letters.
bool SameTextAscii(std::string_view left, std::string_view right);

// Orders texts byte by byte with ASCII letters taken as upper case: below
// zero when left comes first, zero when SameTextAscii holds.
int CompareTextAscii(std::string_view left, std::string_view right);

// The platform's text-to-integer conversion: optional leading blanks, an
// optional sign, then decimal digits, or hexadecimal digits after "$", "x",
// "X", "0x" or "0X". Decimal values must fit in 32 bits signed; hexadecimal
// values must fit in 32 bits and wrap above 7FFFFFFF. Nothing may follow.
// The value goes into value (false: the text is none, value unchanged): a
// loop's read builds no optional, which a function's return stores in parts
// and loads whole, a stall at every call.
bool TextToIntInto(std::string_view text, int32_t& value);
inline std::optional<int32_t> TryTextToInt(std::string_view text) {
    int32_t value = 0;
    return TextToIntInto(text, value) ? std::optional(value) : std::nullopt;
}

// The same for 64 bits: decimal values must fit in 64 bits signed,
// hexadecimal values in 64 bits, wrapping above 7FFFFFFFFFFFFFFF.
bool TextToInt64Into(std::string_view text, int64_t& value);
inline std::optional<int64_t> TryTextToInt64(std::string_view text) {
    int64_t value = 0;
    return TextToInt64Into(text, value) ? std::optional(value) : std::nullopt;
}

// The value of a hexadecimal digit of either case (0 to 15); -1 for any
// other byte.
int HexDigitValue(char c);

}  // namespace rtl
