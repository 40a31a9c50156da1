// Byte-wise text helpers: blanks, ASCII case, integers.
#include "rtl/text.h"

#include <algorithm>

namespace rtl {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string AsciiUpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = AsciiUpper(c);
    return result;
}

int CompareTextAscii(std::string_view left, std::string_view right) {
    const size_t common = std::min(left.size(), right.size());
    for (size_t i = 0; i < common; ++i) {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
        const auto l = static_cast<unsigned char>(AsciiUpper(left[i]));
        const auto r = static_cast<unsigned char>(AsciiUpper(right[i]));
        if (l != r) return l < r ? -1 : 1;
    }
    // When one text begins with the other, the shorter comes first.
    return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

bool SameTextAscii(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) return false;
    for (size_t i = 0; i < left.size(); ++i) {
        if (AsciiUpper(left[i]) != AsciiUpper(right[i])) return false;
    }
    return true;
}

namespace {

// What comes before an integer's digits: leading blanks, a sign, a
// hexadecimal mark ("$", "x" or "0x"). Nothing when no digit follows.
struct IntegerPrefix {
    bool negative = false;
    bool hexadecimal = false;
    size_t digits = 0;  // where the digits begin
};

std::optional<IntegerPrefix> ReadIntegerPrefix(std::string_view text) {
    IntegerPrefix prefix;
    size_t p = 0;
    while (p < text.size() && text[p] == ' ') ++p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        prefix.negative = text[p] == '-';
        ++p;
    }
    if (p < text.size() && (text[p] == '$' || text[p] == 'x' || text[p] == 'X')) {
        prefix.hexadecimal = true;
        ++p;
    } else if (p + 1 < text.size() && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X')) {
        prefix.hexadecimal = true;
        p += 2;
    }
    if (p >= text.size()) return std::nullopt;
    prefix.digits = p;
    return prefix;
}

// Digits alone, at most maxDigits of them: most integer cells, read in one
// loop with no look for blanks, signs or hexadecimal prefixes.
bool ReadPlainDigits(std::string_view text, size_t maxDigits, uint64_t& value) {
    if (text.empty() || text.size() > maxDigits) return false;
    uint64_t read = 0;
    for (const char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit > 9) return false;
        read = read * 10 + digit;
    }
    value = read;
    return true;
}

// Gives a read's value to its caller.
template <class T>
bool Store(T& result, T value) {
    result = value;
    return true;
}

}  // namespace

bool TextToIntInto(std::string_view text, int32_t& result) {
    // Nine digits never leave the range.
    if (uint64_t plain = 0; ReadPlainDigits(text, 9, plain)) return Store(result, static_cast<int32_t>(plain));
    const std::optional<IntegerPrefix> prefix = ReadIntegerPrefix(text);
    if (!prefix) return false;
    const bool negative = prefix->negative;
    const bool hexadecimal = prefix->hexadecimal;
    size_t p = prefix->digits;
    uint64_t value = 0;
    for (; p < text.size(); ++p) {
        if (hexadecimal) {
            const int digit = HexDigitValue(text[p]);
            if (digit < 0) return false;
            value = value * 16 + static_cast<uint64_t>(digit);
            if (value > 0xFFFFFFFFull) return false;
        } else {
            if (text[p] < '0' || text[p] > '9') return false;
            value = value * 10 + static_cast<uint64_t>(text[p] - '0');
            if (value > 0x80000000ull) return false;
        }
    }
    if (hexadecimal) {
        const auto wrapped = static_cast<int32_t>(static_cast<uint32_t>(value));
        return Store(result, negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(wrapped)) : wrapped);
    }
    if (negative) return Store(result, static_cast<int32_t>(-static_cast<int64_t>(value)));
    if (value > 0x7FFFFFFFull) return false;
    return Store(result, static_cast<int32_t>(value));
}

bool TextToInt64Into(std::string_view text, int64_t& result) {
    // Eighteen digits never leave the range.
    if (uint64_t plain = 0; ReadPlainDigits(text, 18, plain)) return Store(result, static_cast<int64_t>(plain));
    const std::optional<IntegerPrefix> prefix = ReadIntegerPrefix(text);
    if (!prefix) return false;
    const bool negative = prefix->negative;
    const bool hexadecimal = prefix->hexadecimal;
    size_t p = prefix->digits;
    constexpr uint64_t kLargestMagnitude = uint64_t{1} << 63;  // of a negative number
    uint64_t value = 0;
    // Eighteen decimal digits never reach the magnitude: a signed number is
    // read without a look at it too.
    if (!hexadecimal && ReadPlainDigits(text.substr(p), 18, value)) {
        return Store(result, static_cast<int64_t>(negative ? 0 - value : value));
    }
    for (; p < text.size(); ++p) {
        if (hexadecimal) {
            const int digit = HexDigitValue(text[p]);
            if (digit < 0 || value > (UINT64_MAX >> 4)) return false;
            value = value * 16 + static_cast<uint64_t>(digit);
        } else {
            if (text[p] < '0' || text[p] > '9') return false;
            const auto digit = static_cast<uint64_t>(text[p] - '0');
            if (value > (kLargestMagnitude - digit) / 10) return false;
            value = value * 10 + digit;
        }
    }
    if (!hexadecimal && !negative && value == kLargestMagnitude) return false;
    // Two's complement in unsigned arithmetic: the negation and the wrap of
    // a hexadecimal value are both well defined there.
    const uint64_t bits = negative ? 0 - value : value;
    return Store(result, static_cast<int64_t>(bits));
}

}  // namespace rtl
