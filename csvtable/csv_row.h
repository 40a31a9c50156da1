#pragma once
// One row of a table as a loop over table.Rows() gives it (csv_row_range.h):
// its cells read by column name or place, each as a std::optional that is
// empty when the cell holds no value.
//
//     for (const auto& row : table.Rows()) {
//         const std::optional<std::int32_t> age = row.Get<std::int32_t>("AGE");
//         if (age) total += *age;
//     }
//
// What each type reads:
//
//     T                    columns (type character)  no value when the cell
//     std::string          any                       is empty, or does not convert to the column's type
//     std::string_view     text ($ or a bare name)   is empty
//     std::int32_t         integer (%)               is empty or is no 32-bit integer
//     std::int64_t         64-bit integer (')        is empty or is no 64-bit integer
//     double               float (&)                 is empty or is no float text
//     bool                 truth value (!)           is empty (any other text is true or false)
//     db::DateTimeValue    date and time (@ # -)     is empty or, for @, is no date
//     rtl::DateTimeParts   date and time (@ # -)     the same; the value decoded into its parts
//
// std::string gives the text of the column's field (FieldAsString(): for a
// typed column its value in the field class's own form, "True", "12",
// "2024-05-06 00:00:00"). std::string_view gives the same text of a text
// column without a copy: where it lies in the row, or (a quoted cell with
// doubled quotes) in a buffer of the row's. The view is valid until the row
// is left: the next step of the loop or any other move, a value written, the
// close; read after that it may show another row's text (a build with
// AddressSanitizer reports the read). A type that does not fit the column raises
// ECsvDataSetError naming the column, its type and the type asked for; a
// column name that is none raises db::EDatabaseError "Field '...' not
// found"; any other T does not compile.
//
// A row is the table's current row: it reads through the table's fields.
// Every read first checks that the table still stands where the loop left
// it, and raises ECsvDataSetError (never reads another row or freed memory)
// when the table was closed or opened again, rows were added or removed, an
// edit or insert is pending, or the cursor was moved to another row.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "db/field.h"
#include "db/field_types.h"
#include "db/variant.h"
#include "rtl/date_time.h"

namespace csvtable {

class TCustomCsvDataSet;

// What Get<T> reads, by T: the field type of the columns it fits (none: any
// column) and how it reads a field's value. Only the types below exist.
template <class T>
struct CsvRowValue {
    static_assert(
        sizeof(T) == 0,
        "Get<T> reads std::string, std::string_view, std::int32_t, std::int64_t, double, bool, db::DateTimeValue or "
        "rtl::DateTimeParts");
};

template <>
struct CsvRowValue<std::string> {
    static constexpr const char* kName = "std::string";
    static constexpr std::optional<db::TFieldType> kFieldType = std::nullopt;
    static std::optional<std::string> Read(const db::TField& field);
};

template <>
struct CsvRowValue<std::string_view> {
    static constexpr const char* kName = "std::string_view";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftString;
    // Read by the table (TCustomCsvDataSet::FieldTextView), which keeps what
    // the view shows.
};

template <>
struct CsvRowValue<std::int32_t> {
    static constexpr const char* kName = "std::int32_t";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftInteger;
    static std::optional<std::int32_t> Read(const db::TField& field);
};

template <>
struct CsvRowValue<std::int64_t> {
    static constexpr const char* kName = "std::int64_t";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftLargeint;
    static std::optional<std::int64_t> Read(const db::TField& field);
};

template <>
struct CsvRowValue<double> {
    static constexpr const char* kName = "double";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftFloat;
    static std::optional<double> Read(const db::TField& field);
};

template <>
struct CsvRowValue<bool> {
    static constexpr const char* kName = "bool";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftBoolean;
    static std::optional<bool> Read(const db::TField& field);
};

template <>
struct CsvRowValue<db::DateTimeValue> {
    static constexpr const char* kName = "db::DateTimeValue";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftDateTime;
    static std::optional<db::DateTimeValue> Read(const db::TField& field);
};

template <>
struct CsvRowValue<rtl::DateTimeParts> {
    static constexpr const char* kName = "rtl::DateTimeParts";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftDateTime;
    static std::optional<rtl::DateTimeParts> Read(const db::TField& field);
};

class CsvRow {
public:
    // The cell of the column of that name (ASCII letter case ignored).
    template <class T>
    std::optional<T> Get(const std::string& columnName) const {
        return ReadAs<T>(FieldNamed(columnName));
    }
    // The cell of the field at that place of the table's Fields(), which is
    // the column's place in the definition when the table made the fields;
    // raises db::EDatabaseError for a place outside them.
    template <class T>
    std::optional<T> Get(int fieldIndex) const {
        return ReadAs<T>(FieldAt(fieldIndex));
    }
    // The row's number, 0-based, as the table's RowNumber() gave it.
    int RowNumber() const { return row_; }

private:
    friend class CsvRowIterator;
    CsvRow() = default;
    // The table's current row; raises on a closed table.
    explicit CsvRow(TCustomCsvDataSet& table);

    template <class T>
    std::optional<T> ReadAs(const db::TField& field) const {
        using Value = CsvRowValue<T>;
        if (Value::kFieldType && field.DataType() != *Value::kFieldType) RaiseTypeMismatch(field, Value::kName);
        if constexpr (std::is_same_v<T, std::string_view>) {
            return TextView(field);
        } else {
            return Value::Read(field);
        }
    }
    // Raises ECsvDataSetError unless the table still stands on this row as
    // the loop left it.
    void CheckCurrent() const;
    const db::TField& FieldNamed(const std::string& columnName) const;
    const db::TField& FieldAt(int fieldIndex) const;
    std::optional<std::string_view> TextView(const db::TField& field) const;
    [[noreturn]] void RaiseTypeMismatch(const db::TField& field, const char* typeName) const;

    TCustomCsvDataSet* table_ = nullptr;
    int row_ = -1;
    // The row list's generation when the loop began.
    uint64_t generation_ = 0;
};

}  // namespace csvtable
