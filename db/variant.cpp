// The variant: a value of any of the framework types, compared as locate compares values.
#include "db/variant.h"

#include <optional>

#include "rtl/date_time_text.h"
#include "rtl/exception.h"
#include "rtl/float_text.h"
#include "rtl/format_settings.h"
#include "rtl/text.h"

namespace db {

namespace {

using Value =
    std::variant<std::monostate, std::string, int32_t, double, bool, DateTimeValue, std::vector<Variant>, int64_t>;

// A double or a numeric text gives nullopt here, which sends its comparison on to AsNumber.
std::optional<int64_t> AsInteger(const Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return *i;
    if (const auto* l = std::get_if<int64_t>(&value)) return *l;
    return std::nullopt;
}

// Truth values, arrays and the empty value have no number. An int64_t beyond 2^53 may be rounded,
// so operator== tries AsInteger first.
std::optional<double> AsNumber(const Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return *i;
    if (const auto* l = std::get_if<int64_t>(&value)) return static_cast<double>(*l);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* t = std::get_if<DateTimeValue>(&value)) return t->value;
    if (const auto* s = std::get_if<std::string>(&value)) {
        // The result depends on the settings in force: "1,5" can equal 1.5 only while the decimal
        // separator is a comma.
        return rtl::TryTextToFloat(*s, rtl::CurrentFormatSettings().decimalSeparator);
    }
    return std::nullopt;
}

}  // namespace

const std::vector<Variant>& Variant::Items() const {
    if (const auto* items = std::get_if<std::vector<Variant>>(&value_)) return *items;
    throw rtl::EConvertError("Variant is not an array");
}

// The view points into value_, so it must not outlive this variant or a change to it.
std::string_view Variant::StringView() const {
    const auto* s = std::get_if<std::string>(&value_);
    return s ? std::string_view(*s) : std::string_view();
}

std::string Variant::ToText() const {
    if (const auto* s = std::get_if<std::string>(&value_)) return *s;
    if (const auto* i = std::get_if<int32_t>(&value_)) return std::to_string(*i);
    if (const auto* l = std::get_if<int64_t>(&value_)) return std::to_string(*l);
    if (const auto* d = std::get_if<double>(&value_)) {
        return rtl::FloatToTextGeneral(*d, rtl::CurrentFormatSettings().decimalSeparator);
    }
    if (const auto* b = std::get_if<bool>(&value_)) return *b ? "True" : "False";
    // ":" whatever the format settings say: a value's text, which a locate
    // compares, reads the same on every machine.
    if (const auto* t = std::get_if<DateTimeValue>(&value_)) return rtl::FormatDateTimeText(t->value, ':');
    // Reached by the empty value and also by an array, so empty text does not prove that the
    // variant is empty.
    return std::string();
}

bool operator==(const Variant& left, const Variant& right) {
    const auto& a = left.value_;
    const auto& b = right.value_;
    // Two strings compare as bytes even when both are numeric: "1" and "1.0" differ, though each
    // equals the integer 1. Arrays need equal lengths and compare item by item through this
    // operator, so {1} equals {1.0}.
    if (a.index() == b.index()) {
        return a == b;
    }
    if (left.IsEmpty() || right.IsEmpty() || left.IsArray() || right.IsArray()) return false;
    const auto* leftBool = std::get_if<bool>(&a);
    const auto* rightBool = std::get_if<bool>(&b);
    if (leftBool || rightBool) {
        const bool truth = leftBool ? *leftBool : *rightBool;
        const Variant& other = leftBool ? right : left;
        // Text is matched only against the word, so true differs from "1" although it equals the
        // number 1, or 5.
        if (other.IsString()) {
            const std::string text = other.ToText();
            return rtl::SameTextAscii(text, truth ? "True" : "False");
        }
        const auto number = AsNumber(leftBool ? b : a);
        return number && ((*number != 0) == truth);
    }
    // Integers of both widths compare exactly, beyond what a double holds.
    const auto i = AsInteger(a);
    // Both are set only for an int32_t against an int64_t. As doubles, 9007199254740993 and
    // 9007199254740992 would be equal.
    const auto j = AsInteger(b);
    if (i && j) return *i == *j;
    const auto x = AsNumber(a);
    const auto y = AsNumber(b);
    return x && y && *x == *y;
}

}  // namespace db
