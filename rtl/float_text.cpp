// Floating-point numbers as text and back.
#include "rtl/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "rtl/exception.h"
#include "rtl/format.h"

namespace rtl {

namespace {

// The value rounded to 15 significant digits: the digits without trailing
// zeros and the exponent e with which the value reads 0.ddd... x 10^e.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

DecimalDigits RoundToGeneralDigits(double value) {
    // "%.14e" rounds correctly to 15 significant digits, carry included
    // (9.999999999999999E14 becomes 1.00000000000000e+15).
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", kGeneralFloatDigits - 1, std::fabs(value));
    DecimalDigits result;
    result.negative = std::signbit(value);
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') result.digits += *p;
    }
    result.exponent = std::atoi(p + 1) + 1;
    while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
    return result;
}

std::optional<std::string> NonFiniteText(double value) {
    if (std::isnan(value)) return std::string("NAN");
    if (std::isinf(value)) return std::string(value < 0 ? "-INF" : "INF");
    return std::nullopt;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FloatToTextGeneral(double value, char decimalSeparator) {
    if (auto text = NonFiniteText(value)) return *text;
    if (value == 0) return "0";
    const DecimalDigits d = RoundToGeneralDigits(value);
    const int count = static_cast<int>(d.digits.size());
    std::string text = d.negative ? "-" : "";
    if (d.exponent >= -3 && d.exponent <= kGeneralFloatDigits) {
        if (d.exponent <= 0) {
            text += '0';
            text += decimalSeparator;
            text.append(static_cast<size_t>(-d.exponent), '0');
            text += d.digits;
        } else if (count <= d.exponent) {
            text += d.digits;
            text.append(static_cast<size_t>(d.exponent - count), '0');
        } else {
            text.append(d.digits, 0, static_cast<size_t>(d.exponent));
            text += decimalSeparator;
            text.append(d.digits, static_cast<size_t>(d.exponent));
        }
        return text;
    }
    text += d.digits[0];
    if (count > 1) {
        text += decimalSeparator;
        text.append(d.digits, 1);
    }
    return text + "E" + std::to_string(d.exponent - 1);
}

std::string FloatToTextWithoutSeparator(double value) {
    if (auto text = NonFiniteText(value)) return *text;
    if (value == 0) return "0";
    const DecimalDigits d = RoundToGeneralDigits(value);
    const int count = static_cast<int>(d.digits.size());
    // Whole numbers in the fixed range need no separator anyway.
    if (d.exponent >= count && d.exponent <= kGeneralFloatDigits) return FloatToTextGeneral(value, '.');
    return (d.negative ? "-" : "") + d.digits + "E" + std::to_string(d.exponent - count);
}

namespace {

// Gives a read's value to its caller.
bool StoreValue(double& result, double value) {
    result = value;
    return true;
}

// The value of a text that is only a plain decimal of at most 15 digits (a
// sign, digits, the separator and digits after it, nothing else), as most
// cells are; nothing for any other text. Its digits as a whole number and
// the power of ten it is divided by are both exact in a double, so one
// division, rounded correctly as every division is, gives the nearest
// double, which std::from_chars gives too.
bool PlainDecimalValue(std::string_view text, char decimalSeparator, double& result) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t p = 0;
    const bool negative = p < text.size() && text[p] == '-';
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) ++p;
    uint64_t digits = 0;
    int count = 0;
    int wholeDigits = -1;  // set at the separator
    for (; p < text.size(); ++p) {
        const char c = text[p];
        if (IsDigit(c)) {
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            if (++count > 15) return false;
        } else if (c == decimalSeparator && wholeDigits < 0) {
            wholeDigits = count;
        } else {
            return false;
        }
    }
    const int fractionDigits = wholeDigits < 0 ? 0 : count - wholeDigits;
    if (count == 0 || wholeDigits == 0 || (wholeDigits > 0 && fractionDigits == 0)) return false;
    const double value = static_cast<double>(digits) / kPowersOfTen[fractionDigits];
    return StoreValue(result, negative ? -value : value);
}

}  // namespace

bool TextToFloatInto(std::string_view text, char decimalSeparator, double& result) {
    size_t p = 0;
    const size_t end = text.size();
    while (p < end && text[p] == ' ') ++p;
    if (PlainDecimalValue(text.substr(p), decimalSeparator, result)) return true;
    // The number is rebuilt in the one form std::from_chars reads (it takes
    // no "+" and only "." as the point), whatever separator the text uses.
    std::string plain;
    if (p < end && (text[p] == '+' || text[p] == '-')) {
        if (text[p] == '-') plain += '-';
        ++p;
    }
    int mantissaDigits = 0;
    bool separatorSeen = false;
    // Decimal exponent of the first significant digit, to tell an underflow
    // from an overflow when the value leaves the double range.
    long long leadingExponent = 0;
    bool significantSeen = false;
    for (; p < end; ++p) {
        const char c = text[p];
        if (IsDigit(c)) {
            ++mantissaDigits;
            if (!significantSeen) {
                if (c != '0') significantSeen = true;
                if (separatorSeen) --leadingExponent;
            } else if (!separatorSeen) {
                ++leadingExponent;
            }
            plain += c;
        } else if (c == decimalSeparator && !separatorSeen) {
            separatorSeen = true;
            plain += '.';
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return false;
    if (p < end && (text[p] == 'E' || text[p] == 'e')) {
        ++p;
        plain += 'e';
        if (p < end && (text[p] == '+' || text[p] == '-')) {
            if (text[p] == '-') plain += '-';
            ++p;
        }
        std::string exponentDigits;
        while (p < end && IsDigit(text[p])) exponentDigits += text[p++];
        if (exponentDigits.empty()) return false;
        plain += exponentDigits;
        // Only the sign of the sum matters below; a long exponent is large.
        const long long exponent = exponentDigits.size() > 9 ? 1'000'000'000 : std::stoll(exponentDigits);
        leadingExponent += plain[plain.size() - exponentDigits.size() - 1] == '-' ? -exponent : exponent;
    }
    while (p < end && text[p] == ' ') ++p;
    if (p != end) return false;

    double value = 0;
    const auto [last, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (!significantSeen || leadingExponent < 0) return StoreValue(result, plain[0] == '-' ? -0.0 : 0.0);
        return false;
    }
    if (error != std::errc() || last != plain.data() + plain.size()) return false;
    return StoreValue(result, value);
}

double TextToFloat(std::string_view text, char decimalSeparator) {
    const auto value = TryTextToFloat(text, decimalSeparator);
    if (!value) {
        throw EConvertError(
            Format("'%.*s' is not a valid floating point value", static_cast<int>(text.size()), text.data()));
    }
    return *value;
}

}  // namespace rtl
