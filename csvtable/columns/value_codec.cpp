// The codecs of the column types: how each kind of cell text reads into the
// bytes of its field and is written back, refusing a value the text cannot
// carry.
#include "csvtable/columns/value_codec.h"

#include <cstring>
#include <optional>

#include "csvtable/columns/value_text.h"
#include "csvtable/format/quoting.h"
#include "rtl/date_time.h"
#include "rtl/exception.h"
#include "rtl/format.h"
#include "rtl/lines.h"
#include "rtl/text.h"

namespace csvtable {

namespace {

template <typename T>
void Store(void* destination, T value) {
    std::memcpy(destination, &value, sizeof value);
}

template <typename T>
T Load(const void* source) {
    T value;
    std::memcpy(&value, source, sizeof value);
    return value;
}

CsvCellWrite Plain(std::string text) { return {text, text}; }

// A value text read by parse into the data form at destination; false,
// nothing stored, where parse reads none.
template <typename T, bool (*parse)(std::string_view, T&)>
bool ConvertWith(std::string_view valueText, void* destination) {
    T value{};
    if (!parse(valueText, value)) return false;
    Store<T>(destination, value);
    return true;
}

class TextCodec final : public CsvValueCodec {
public:
    bool TakesMissingTexts() const override { return false; }
    bool ToData(std::string_view valueText, const db::TField& field, void* destination,
                const CsvTableSettings&) const override {
        // The first Size bytes, zero-filled to Size + 1: cut and always ended.
        const size_t size = static_cast<size_t>(field.Size());
        const size_t copied = std::min(valueText.size(), size);
        auto* out = static_cast<char*>(destination);
        if (copied > 0) std::memcpy(out, valueText.data(), copied);
        std::memset(out + copied, 0, size + 1 - copied);
        return true;
    }
    CsvCellWrite FromData(const void* source, const db::TField& field,
                          const CsvTableSettings& settings) const override {
        const char* chars = static_cast<const char*>(source);
        std::string value(rtl::TextBeforeNul(std::string_view(chars, static_cast<size_t>(field.Size()))));
        if (!LineBreaksStored(settings.enquoteBackslash, settings.quotedLineBreaks) && HoldsLineBreak(value)) {
            // Then no cell text reads back as a line break.
            settings.RaiseTableError(
                rtl::Format("Value of field %s holds a line break, which is stored only with "
                            "EnquoteBackslash or QuotedLineBreaks set",
                            field.FieldName().c_str()));
        }
        std::string cell = ValueNeedsQuotes(value, settings.separator, settings.enquoteBackslash)
                               ? EnquoteText(value, settings.enquoteBackslash, settings.quotedLineBreaks)
                               : value;
        return {std::move(cell), std::move(value)};
    }
    db::Variant ToVariant(std::string_view valueText, const CsvTableSettings&) const override {
        return db::Variant(std::string(valueText));
    }
};

// A whole number of type T in its cell's text, read by parseInto: the 32-bit
// integer (%) and the 64-bit one (').
template <typename T, bool (*parseInto)(std::string_view, T&)>
class WholeNumberCodec final : public CsvValueCodec {
public:
    explicit WholeNumberCodec(const char* valueTextName) : valueTextName_(valueTextName) {}
    bool ToData(std::string_view valueText, const db::TField&, void* destination,
                const CsvTableSettings&) const override {
        return ConvertWith<T, parseInto>(valueText, destination);
    }
    CsvPlainConversion PlainConversion() const override { return &ConvertWith<T, parseInto>; }
    CsvCellWrite FromData(const void* source, const db::TField&, const CsvTableSettings&) const override {
        return Plain(std::to_string(Load<T>(source)));
    }
    db::Variant ToVariant(std::string_view valueText, const CsvTableSettings&) const override {
        T value{};
        if (parseInto(valueText, value)) return db::Variant(value);
        return {};
    }
    bool IsValueText(std::string_view valueText, const CsvTableSettings&) const override {
        T value{};
        return parseInto(valueText, value);
    }
    const char* ValueTextName() const override { return valueTextName_; }

private:
    const char* valueTextName_;
};

class FloatCodec final : public CsvValueCodec {
public:
    // A text that is no number is common in a file, no error: it is told by
    // an empty result, not by an exception per cell.
    bool ToData(std::string_view valueText, const db::TField&, void* destination,
                const CsvTableSettings&) const override {
        return ConvertWith<double, ParseFloatTextInto>(valueText, destination);
    }
    CsvPlainConversion PlainConversion() const override { return &ConvertWith<double, ParseFloatTextInto>; }
    CsvCellWrite FromData(const void* source, const db::TField&, const CsvTableSettings& settings) const override {
        return Plain(FloatCellText(Load<double>(source), settings.separator));
    }
    db::Variant ToVariant(std::string_view cellText, const CsvTableSettings&) const override {
        const std::optional<double> value = TryParseFloatText(cellText);
        return value ? db::Variant(*value) : db::Variant();
    }
    bool IsValueText(std::string_view valueText, const CsvTableSettings&) const override {
        return TryParseFloatText(valueText).has_value();
    }
    const char* ValueTextName() const override { return "a number"; }
};

// The truth words that programs write: Python's True and False, R's and
// the spreadsheets' TRUE and FALSE, and the lower-case forms of JSON and
// many others.
std::optional<bool> TruthWordOf(std::string_view text) {
    if (text == "True" || text == "TRUE" || text == "true") return true;
    if (text == "False" || text == "FALSE" || text == "false") return false;
    return std::nullopt;
}

// Whether the text is one of the true words, told without a branch on
// which word it is: a column of truth words holds True and False in no
// order a processor could foresee.
bool IsTrueWord(std::string_view text) {
    uint32_t word = 0;
    if (text.size() >= 4) std::memcpy(&word, text.data(), 4);
    const auto wordOf = [](const char* letters) {
        uint32_t value = 0;
        std::memcpy(&value, letters, 4);
        return value;
    };
    static const uint32_t kTrue = wordOf("True");
    static const uint32_t kTrueUpper = wordOf("TRUE");
    static const uint32_t kTrueLower = wordOf("true");
    return (text.size() == 4) & ((word == kTrue) | (word == kTrueUpper) | (word == kTrueLower));
}

// Any integer other than 0 is true, and so is a true word; the rest, empty
// text included, false.
bool TruthOf(std::string_view text) {
    // A word's first letter begins no integer: most cells are words.
    const char first = text.empty() ? '\0' : text.front();
    if (first == 'T' || first == 't' || first == 'F' || first == 'f') return IsTrueWord(text);
    if (const auto value = rtl::TryTextToInt(text)) return *value != 0;
    return TruthWordOf(text).value_or(false);
}

class BooleanCodec final : public CsvValueCodec {
public:
    bool ToData(std::string_view valueText, const db::TField&, void* destination,
                const CsvTableSettings&) const override {
        return Convert(valueText, destination);
    }
    CsvPlainConversion PlainConversion() const override { return &Convert; }
    CsvCellWrite FromData(const void* source, const db::TField&, const CsvTableSettings&) const override {
        return Plain(std::to_string(Load<int16_t>(source)));
    }
    db::Variant ToVariant(std::string_view cellText, const CsvTableSettings&) const override {
        return db::Variant(TruthOf(cellText));
    }
    // Reading takes any text, a text that is neither an integer nor a truth
    // word as false.
    bool IsValueText(std::string_view valueText, const CsvTableSettings&) const override {
        return rtl::TryTextToInt(valueText).has_value() || TruthWordOf(valueText).has_value();
    }
    const char* ValueTextName() const override { return "a truth value (an integer, True or False)"; }

private:
    static bool Convert(std::string_view valueText, void* destination) {
        Store<int16_t>(destination, static_cast<int16_t>(TruthOf(valueText) ? -1 : 0));
        return true;
    }
};

// The date-time kinds differ only in their text form.
class DateTimeCodec : public CsvValueCodec {
public:
    bool ToData(std::string_view valueText, const db::TField&, void* destination,
                const CsvTableSettings& settings) const override {
        try {
            const auto dateTime = Parse(valueText, settings);
            if (!dateTime) return false;
            Store<double>(destination, rtl::DateTimeToTimeStampMilliseconds(*dateTime));
            return true;
        } catch (const rtl::EConvertError&) {
            return false;
        }
    }
    CsvCellWrite FromData(const void* source, const db::TField&, const CsvTableSettings& settings) const override {
        return Plain(Format(rtl::TimeStampMillisecondsToDateTime(Load<double>(source)), settings));
    }
    db::Variant ToVariant(std::string_view cellText, const CsvTableSettings& settings) const override {
        if (cellText.empty()) return {};
        // Locate compares what the text gives, also where reading finds no
        // value (a text date that does not parse gives the zero date).
        try {
            return db::Variant(db::DateTimeValue{ParseForLocate(cellText, settings)});
        } catch (const rtl::EConvertError&) {
            return {};
        }
    }
    bool IsValueText(std::string_view valueText, const CsvTableSettings& settings) const override {
        try {
            return Parse(valueText, settings).has_value();
        } catch (const rtl::EConvertError&) {
            return false;
        }
    }

protected:
    // The date-time of a text; nothing when the text gives no value.
    virtual std::optional<double> Parse(std::string_view text, const CsvTableSettings& settings) const = 0;
    virtual double ParseForLocate(std::string_view text, const CsvTableSettings& settings) const {
        return Parse(text, settings).value_or(0.0);
    }
    virtual std::string Format(double dateTime, const CsvTableSettings& settings) const = 0;
};

class DateTimeTextCodec final : public DateTimeCodec {
public:
    bool ToData(std::string_view valueText, const db::TField& field, void* destination,
                const CsvTableSettings& settings) const override {
        // Most cells hold a plain date or date and time: read in one look.
        if (ConvertWith<double, PlainDateTimeStampInto>(valueText, destination)) return true;
        return DateTimeCodec::ToData(valueText, field, destination, settings);
    }
    // The other forms need the settings (the time zone of ISO 8601's).
    CsvPlainConversion PlainConversion() const override { return &ConvertWith<double, PlainDateTimeStampInto>; }

protected:
    // The table's own form first; then ISO 8601 as other programs write it.
    std::optional<double> Parse(std::string_view text, const CsvTableSettings& settings) const override {
        // A "T" after the date, with more after it, is ISO 8601's: the
        // table's own form would refuse it at that byte.
        const bool isoTime = text.size() > 11 && text[10] == 'T';
        double dateTime = isoTime ? 0.0 : ParseAsciiDateTime(text);
        if (dateTime <= 1.0) dateTime = ParseIsoDateTime(text, settings.timeZoneCorrection).value_or(0.0);
        if (dateTime <= 1.0) return std::nullopt;
        return dateTime;
    }
    double ParseForLocate(std::string_view text, const CsvTableSettings& settings) const override {
        const double dateTime = ParseAsciiDateTime(text);
        if (dateTime != 0.0) return dateTime;
        return ParseIsoDateTime(text, settings.timeZoneCorrection).value_or(0.0);
    }
    std::string Format(double dateTime, const CsvTableSettings& settings) const override {
        return DateTimeCellText(dateTime, settings.separator);
    }

public:
    const char* ValueTextName() const override { return "a date-time (yyyy/mm/dd hh:nn:ss or ISO 8601)"; }
};

class HexTimeCodec final : public DateTimeCodec {
public:
    explicit HexTimeCodec(bool corrected) : corrected_(corrected) {}
    // Reading takes any text, one that is no hexadecimal number as the zero date.
    bool IsValueText(std::string_view valueText, const CsvTableSettings&) const override {
        return HexSecondsOf(valueText).has_value();
    }
    const char* ValueTextName() const override { return "a time in hexadecimal seconds"; }

protected:
    std::optional<double> Parse(std::string_view text, const CsvTableSettings& settings) const override {
        return HexTimeToDateTime(text, Correction(settings));
    }
    std::string Format(double dateTime, const CsvTableSettings& settings) const override {
        return DateTimeToHexTime(dateTime, Correction(settings));
    }

private:
    int32_t Correction(const CsvTableSettings& settings) const { return corrected_ ? settings.timeZoneCorrection : 0; }
    bool corrected_;
};

}  // namespace

std::string CsvValueCodec::ValueText(std::string_view cellText, const CsvTableSettings& settings) const {
    return IsQuotedCell(cellText) ? DequoteText(cellText, settings.enquoteBackslash) : std::string(cellText);
}

bool CsvValueCodec::ValueIsCellText(std::string_view cellText) { return !IsQuotedCell(cellText); }

std::string_view CsvValueCodec::ValueTextView(std::string_view cellText, const CsvTableSettings& settings,
                                              std::string& storage) {
    return DequotedView(cellText, settings.enquoteBackslash, storage);
}

bool CsvValueCodec::IsNoValue(std::string_view valueText, const CsvTableSettings& settings) const {
    if (!TakesMissingTexts()) return false;
    return settings.IsMissingValueText(valueText);
}

db::Variant CsvValueCodec::VariantOf(std::string_view cellText, const CsvTableSettings& settings) const {
    std::string storage;
    const std::string_view value = ValueTextView(cellText, settings, storage);
    if (IsNoValue(value, settings)) return {};
    return ToVariant(value, settings);
}

const CsvValueCodec& TextValueCodec() {
    static const TextCodec codec;
    return codec;
}

const CsvValueCodec& IntegerValueCodec() {
    static const WholeNumberCodec<int32_t, rtl::TextToIntInto> codec("an integer");
    return codec;
}

const CsvValueCodec& FloatValueCodec() {
    static const FloatCodec codec;
    return codec;
}

const CsvValueCodec& BooleanValueCodec() {
    static const BooleanCodec codec;
    return codec;
}

const CsvValueCodec& DateTimeTextValueCodec() {
    static const DateTimeTextCodec codec;
    return codec;
}

const CsvValueCodec& HexTimeValueCodec() {
    static const HexTimeCodec codec(false);
    return codec;
}

const CsvValueCodec& CorrectedHexTimeValueCodec() {
    static const HexTimeCodec codec(true);
    return codec;
}

const CsvValueCodec& LargeintValueCodec() {
    static const WholeNumberCodec<int64_t, rtl::TextToInt64Into> codec("a 64-bit integer");
    return codec;
}

void RaiseNoCodec(db::TFieldType type, const CsvTableSettings& settings) {
    settings.RaiseTableError(type == db::TFieldType::ftDateTime
                                 ? "SetFieldData Error - TimeT-to-DateTime conversion error"
                                 : "SetFieldData Error - Field type not handled");
}

}  // namespace csvtable
