#pragma once
// Float values as text, with the decimal separator passed in (the caller
// takes it from the format settings or chooses one of its own).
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

// TryTextToFloat, raising EConvertError for a text that is no float text.
double TextToFloat(std::string_view text, char decimalSeparator);

}  // namespace rtl
