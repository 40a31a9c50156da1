#pragma once
// Float values as text, with the decimal separator passed in (the caller
// takes it from the format settings or chooses one of its own).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// Significant digits of the general float format.
inline constexpr int kGeneralFloatDigits = 15;

// The general format: the value rounded to 15 significant digits, in fixed
// notation when its decimal exponent e (the value read as 0.ddd... x 10^e)
// lies from -3 to 15, else in scientific notation (first digit, the others
// after the separator, "E" and the exponent without "+" or leading zeros).
// No trailing zeros, no separator for whole numbers, "-" for negatives:
// 1.5, 0.0001, 1E-5, 1E15, 123456789012345. Zero is "0"; not-a-number and
// the infinities are "NAN", "INF" and "-INF".
std::string FloatToTextGeneral(double value, char decimalSeparator);

// The digits of the general format as a whole number with an exponent, so
// that no decimal separator is needed: 2.5 gives 25E-1, 0.0001 gives 1E-4.
// Whole numbers are written as by FloatToTextGeneral.
std::string FloatToTextWithoutSeparator(double value);

// A float text: optional spaces, an optional sign, digits with at most one
// decimal separator (at least one digit), an optional exponent ("E" or "e",
// an optional sign, digits), optional spaces; nothing else, no thousands
// separators. Values too large for a double are refused; values too small
// become zero. The value goes into value (false: the text is none, value
// unchanged), with no optional for a loop's read to load whole at each call.
bool TextToFloatInto(std::string_view text, char decimalSeparator, double& value);
inline std::optional<double> TryTextToFloat(std::string_view text, char decimalSeparator) {
    double value = 0;
    return TextToFloatInto(text, decimalSeparator, value) ? std::optional(value) : std::nullopt;
}

// The value of a text that is only a plain decimal of at most 15 digits (a
// sign, digits, the separator and digits after it, nothing else), as most
// cells are; false for any other text, which TextToFloatInto reads in
// full. Its digits as a whole number and the power of ten it is divided by
// are both exact in a double, so one division, rounded correctly as every
// division is, gives the nearest double, which std::from_chars gives too.
// Inline, in two loops (the whole digits, then the fraction's): a cell's
// read of it makes no call.
inline bool PlainDecimalInto(std::string_view text, char decimalSeparator, double& value) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    const auto readDigits = [&p, end](uint64_t digits) {
        for (; p < end && static_cast<unsigned char>(*p - '0') <= 9; ++p) {
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
        }
        return digits;
    };
    const char* const wholeBegin = p;
    uint64_t digits = readDigits(0);
    const auto wholeDigits = p - wholeBegin;
    ptrdiff_t fractionDigits = 0;
    if (p < end && *p == decimalSeparator && wholeDigits > 0) {
        const char* const fractionBegin = ++p;
        digits = readDigits(digits);
        fractionDigits = p - fractionBegin;
        if (fractionDigits == 0) return false;
    }
    if (p != end || wholeDigits == 0 || wholeDigits + fractionDigits > 15) return false;
    const double read = static_cast<double>(digits) / kPowersOfTen[fractionDigits];
    value = negative ? -read : read;
    return true;
}

// TryTextToFloat, raising EConvertError for a text that is no float text.
double TextToFloat(std::string_view text, char decimalSeparator);

}  // namespace rtl
