#pragma once
// A tagged value as the locate request passes it: empty, text, integer (32
// or 64 bits), float, truth value or date-time, or a one-dimensional array of such values.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace db {

struct DateTimeValue {
    double value = 0;  // days since 1899-12-30
    friend bool operator==(const DateTimeValue&, const DateTimeValue&) = default;
};

class Variant {
public:
    Variant() = default;
    Variant(const char* text) : value_(std::string(text)) {}
    Variant(std::string text) : value_(std::move(text)) {}
    Variant(int32_t number) : value_(number) {}
    Variant(int64_t number) : value_(number) {}
    Variant(double number) : value_(number) {}
    Variant(bool truth) : value_(truth) {}
    Variant(DateTimeValue dateTime) : value_(dateTime) {}
    Variant(std::vector<Variant> items) : value_(std::move(items)) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    bool IsArray() const { return std::holds_alternative<std::vector<Variant>>(value_); }
    // The items of an array; raises rtl::EConvertError for any other value.
    const std::vector<Variant>& Items() const;

    // The text form: a string as it is, numbers as the general format, truth
    // values as "True"/"False", date-times as "yyyy-mm-dd hh:nn:ss", empty as "".
    std::string ToText() const;
    // The text of a string value where the value keeps it; empty for any
    // other value.
    std::string_view StringView() const;

    // Same kinds compare by value (strings byte by byte); numbers of any kind
    // (integer, float, date-time) compare numerically; a string and a number
    // compare as numbers when the string is a number, else differ; a truth
    // value and a number compare as true = non-zero; a truth value and a
    // string compare by the string "True"/"False" (case ignored); empty equals
    // only empty.
    friend bool operator==(const Variant& left, const Variant& right);

private:
    std::variant<std::monostate, std::string, int32_t, double, bool, DateTimeValue, std::vector<Variant>, int64_t>
        value_;
};

}  // namespace db
