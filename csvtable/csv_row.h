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
#include <vector>

#include "csvtable/csv_events.h"
#include "db/dataset.h"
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
    using Data = std::int32_t;
    static std::int32_t FromData(Data data);
};

template <>
struct CsvRowValue<std::int64_t> {
    static constexpr const char* kName = "std::int64_t";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftLargeint;
    static std::optional<std::int64_t> Read(const db::TField& field);
    using Data = std::int64_t;
    static std::int64_t FromData(Data data);
};

template <>
struct CsvRowValue<double> {
    static constexpr const char* kName = "double";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftFloat;
    static std::optional<double> Read(const db::TField& field);
    using Data = double;
    static double FromData(Data data);
};

template <>
struct CsvRowValue<bool> {
    static constexpr const char* kName = "bool";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftBoolean;
    static std::optional<bool> Read(const db::TField& field);
    // The data form of a truth value: a 16-bit integer, true when not 0.
    using Data = std::int16_t;
    static bool FromData(Data data);
};

template <>
struct CsvRowValue<db::DateTimeValue> {
    static constexpr const char* kName = "db::DateTimeValue";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftDateTime;
    static std::optional<db::DateTimeValue> Read(const db::TField& field);
    // The data form of a date-time: the millisecond time stamp.
    using Data = double;
    static db::DateTimeValue FromData(Data data);
};

template <>
struct CsvRowValue<rtl::DateTimeParts> {
    static constexpr const char* kName = "rtl::DateTimeParts";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftDateTime;
    static std::optional<rtl::DateTimeParts> Read(const db::TField& field);
    // The data form of a date-time: the millisecond time stamp.
    using Data = double;
    static rtl::DateTimeParts FromData(Data data);
};

// The value texts of the current row's fields, made by the table in one
// look at the row when the first of them is read, so that a loop reads each
// one (a typed one converted by its column's codec) without a call to find
// it. The table keeps it; nothing in it is for the table's users.
struct CsvRowTexts {
    struct Text {
        // Null: this field is read the full way (no data field of a column
        // that reads it, or a read that the table must check).
        const db::TField* field = nullptr;
        // Trimmed, between its quotes, doubled quotes made single; a text
        // field's cut to its size.
        std::string_view text;
        // False: the cell holds no value (its text is empty, or for a typed
        // field one that the settings name as missing). A text field of
        // size 0 reads an empty value from a cell that holds one.
        bool hasValue = false;
    };
    // Changes whenever a record's text may have changed (a fetch, a write,
    // the close): texts made before are no longer the row's.
    uint64_t recordChanges = 1;
    // What the texts were made at: the record changes and the dataset's
    // cursor changes (a move, an edit begun, a calculation).
    uint64_t madeAtRecordChanges = 0;
    uint64_t madeAtCursorChanges = 0;
    // By the field's place in Fields().
    std::vector<Text> byField;

    bool Current(uint64_t cursorChanges) const {
        return madeAtRecordChanges == recordChanges && madeAtCursorChanges == cursorChanges;
    }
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
        using Value = CsvRowValue<T>;
        if constexpr (std::is_same_v<T, std::string_view> || requires { typename Value::Data; }) {
            // A walk's usual read: the cell's value text made with the row's,
            // without a call while the row is current as it was found.
            const CsvRowTexts::Text* made = MadeWhileCurrent(fieldIndex);
            if (!made) made = MadeAt(fieldIndex);
            if (made) {
                if (made->field->DataType() != *Value::kFieldType) RaiseTypeMismatch(*made->field, Value::kName);
                if (!made->hasValue) return std::nullopt;
                if constexpr (std::is_same_v<T, std::string_view>) {
                    return made->text;
                } else {
                    typename Value::Data data{};
                    return ConvertMade(fieldIndex, &data) ? std::optional(Value::FromData(data)) : std::nullopt;
                }
            }
        }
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
    // The made value text of the field at fieldIndex while this row was
    // found current at the table's present state and no handler may change
    // what it reads; else null.
    const CsvRowTexts::Text* MadeWhileCurrent(int fieldIndex) const {
        if (checkedAtRecordChanges_ != texts_->recordChanges || checkedAtCursorChanges_ != dataSet_->CursorChanges() ||
            !texts_->Current(checkedAtCursorChanges_) || *getFieldData_ ||
            static_cast<size_t>(fieldIndex) >= texts_->byField.size()) {
            return nullptr;
        }
        const CsvRowTexts::Text& made = texts_->byField[static_cast<size_t>(fieldIndex)];
        return made.field ? &made : nullptr;
    }
    // The same after a check of the row (which raises as every read does),
    // the row's texts made when they are not current; null where the field
    // is read the full way.
    const CsvRowTexts::Text* MadeAt(int fieldIndex) const;
    // The typed value of the made value text at fieldIndex, in its data form.
    bool ConvertMade(int fieldIndex, void* data) const;
    [[noreturn]] void RaiseTypeMismatch(const db::TField& field, const char* typeName) const;

    TCustomCsvDataSet* table_ = nullptr;
    // The same table as the framework's dataset, its row texts and its
    // handler of reads, for the reads that make no call.
    const db::TDataSet* dataSet_ = nullptr;
    const CsvRowTexts* texts_ = nullptr;
    const TCsvOnGetFieldData* getFieldData_ = nullptr;
    // Where the table stood when the row was last found current: never, at first.
    mutable uint64_t checkedAtRecordChanges_ = 0;
    mutable uint64_t checkedAtCursorChanges_ = ~uint64_t{0};
    int row_ = -1;
    // The row list's generation when the loop began.
    uint64_t generation_ = 0;
};

}  // namespace csvtable
