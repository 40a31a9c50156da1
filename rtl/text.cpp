// Byte-wise text helpers: blanks, ASCII case, integers.
#include "rtl/text.h"

#include <algorithm>
#include <bit>
#include <cstring>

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
        const auto l = static_cast<unsigned char>(AsciiUpper(left[i]));
        const auto r = static_cast<unsigned char>(AsciiUpper(right[i]));
        if (l != r) return l < r ? -1 : 1;
    }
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

// The first count bytes of text (1 to 8 of them) in the low bytes of a word,
// the first lowest, the rest clear: read in at most three loads, none past
// the text, with no branch on the count but the one between its two ranges.
uint64_t LoadUpTo8(const char* text, size_t count) {
    if (count >= 4) {
        uint32_t head;
        uint32_t tail;
        std::memcpy(&head, text, 4);
        std::memcpy(&tail, text + count - 4, 4);
        // The two overlap where count < 8; their common bytes are the same.
        return uint64_t{head} | (uint64_t{tail} << (8 * (count - 4)));
    }
    const auto byte = [text](size_t at) { return uint64_t{static_cast<unsigned char>(text[at])}; };
    return byte(0) | (byte(count / 2) << (8 * (count / 2))) | (byte(count - 1) << (8 * (count - 1)));
}

// The value of 1 to 8 digit bytes in a word as LoadUpTo8 gives it; false
// where a byte is no digit. The digits are moved to the word's top behind
// zero digits, and the eight are summed pairwise in three multiplications:
// the cell's length, which varies from row to row, takes no branch.
bool DigitsValue(uint64_t word, size_t count, uint64_t& value) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the word's lowest");
    constexpr uint64_t kZeros = 0x3030303030303030ull;
    constexpr uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0ull;
    const size_t missing = 8 - count;
    word = (word << (8 * missing)) | (missing ? kZeros >> (8 * count) : 0);
    // Each byte 0x30 to 0x3F, and with 6 added (which then carries into no
    // other byte) still below 0x40: 0x30 to 0x39.
    const bool digits = ((word & kHighHalves) == kZeros) & (((word + 0x0606060606060606ull) & kHighHalves) == kZeros);
    if (!digits) return false;
    word = (word & 0x0F0F0F0F0F0F0F0Full) * 2561 >> 8;
    word = (word & 0x00FF00FF00FF00FFull) * 6553601 >> 16;
    value = static_cast<uint32_t>((word & 0x0000FFFF0000FFFFull) * 42949672960001ull >> 32);
    return true;
}

// Digits alone, at most maxDigits (up to 16) of them: most integer cells,
// read without a look for blanks, signs or hexadecimal prefixes.
bool ReadPlainDigits(std::string_view text, size_t maxDigits, uint64_t& value) {
    const size_t size = text.size();
    if (size == 0 || size > maxDigits) return false;
    if (size <= 8) return DigitsValue(LoadUpTo8(text.data(), size), size, value);
    uint64_t high = 0;
    uint64_t low = 0;
    if (!DigitsValue(LoadUpTo8(text.data(), size - 8), size - 8, high) ||
        !DigitsValue(LoadUpTo8(text.data() + size - 8, 8), 8, low)) {
        return false;
    }
    value = high * 100000000 + low;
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
    // Sixteen digits never leave the range.
    if (uint64_t plain = 0; ReadPlainDigits(text, 16, plain)) return Store(result, static_cast<int64_t>(plain));
    const std::optional<IntegerPrefix> prefix = ReadIntegerPrefix(text);
    if (!prefix) return false;
    const bool negative = prefix->negative;
    const bool hexadecimal = prefix->hexadecimal;
    size_t p = prefix->digits;
    constexpr uint64_t kLargestMagnitude = uint64_t{1} << 63;  // of a negative number
    uint64_t value = 0;
    // Sixteen decimal digits never reach the magnitude: a signed number is
    // read without a look at it too.
    if (!hexadecimal && ReadPlainDigits(text.substr(p), 16, value)) {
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
