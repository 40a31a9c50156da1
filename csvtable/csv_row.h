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
#include "csvtable/csv_row_record.h"
#include "db/dataset.h"
#include "db/field.h"
#include "db/field_types.h"
#include "db/variant.h"
#include "rtl/compiler.h"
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
    static std::int32_t FromData(Data data) { return data; }
};

template <>
struct CsvRowValue<std::int64_t> {
    static constexpr const char* kName = "std::int64_t";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftLargeint;
    static std::optional<std::int64_t> Read(const db::TField& field);
    using Data = std::int64_t;
    static std::int64_t FromData(Data data) { return data; }
};

template <>
struct CsvRowValue<double> {
    static constexpr const char* kName = "double";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftFloat;
    static std::optional<double> Read(const db::TField& field);
    using Data = double;
    static double FromData(Data data) { return data; }
};

template <>
struct CsvRowValue<bool> {
    static constexpr const char* kName = "bool";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftBoolean;
    static std::optional<bool> Read(const db::TField& field);
    // The data form of a truth value: a 16-bit integer, true when not 0.
    using Data = std::int16_t;
    static bool FromData(Data data) { return data != 0; }
};

template <>
struct CsvRowValue<db::DateTimeValue> {
    static constexpr const char* kName = "db::DateTimeValue";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftDateTime;
    static std::optional<db::DateTimeValue> Read(const db::TField& field);
    // The data form of a date-time: the millisecond time stamp.
    using Data = double;
    static db::DateTimeValue FromData(Data timeStamp) {
        return db::DateTimeValue{rtl::TimeStampMillisecondsToDateTime(timeStamp)};
    }
};

template <>
struct CsvRowValue<rtl::DateTimeParts> {
    static constexpr const char* kName = "rtl::DateTimeParts";
    static constexpr std::optional<db::TFieldType> kFieldType = db::TFieldType::ftDateTime;
    static std::optional<rtl::DateTimeParts> Read(const db::TField& field);
    // The data form of a date-time: the millisecond time stamp.
    using Data = double;
    static rtl::DateTimeParts FromData(Data timeStamp) {
        return rtl::DecodeDateTime(rtl::TimeStampMillisecondsToDateTime(timeStamp));
    }
};

// What a loop needs to read the current row's cells without a call: how
// each field reads, and where the row's cells lie, found once at the row's
// first read. The table keeps it; nothing in it is for the table's users.
struct CsvRowCells {
    // How the field at a place of Fields() reads.
    struct FieldRead {
        // The field's type; ftUnknown: the field is read the full way (no
        // data field of a column that reads it, or a read that the table
        // must check).
        db::TFieldType type = db::TFieldType::ftUnknown;
        // A field whose plain cells are read where they lie: a text field's
        // are its value, a typed field's are converted from there.
        bool inPlace = false;
        // Its column's cell in the row.
        int32_t cell = -1;
        // A text field's value is at most its first size bytes; a typed
        // field's text is not cut.
        int32_t size = 0;
        // A typed field's conversion of its usual plain cells, without a
        // call through the table; null: the table converts every one.
        CsvPlainConversion convert = nullptr;
    };
    // A value text as the table made it: trimmed, between its quotes,
    // doubled quotes made single; a text field's cut to its size.
    struct Text {
        // Null: this field is read the full way.
        const db::TField* field = nullptr;
        std::string_view text;
        // False: the cell holds no value (its text is empty, or for a typed
        // field one that the settings name as missing). A text field of
        // size 0 reads an empty value from a cell that holds one.
        bool hasValue = false;
    };
    // Changes whenever a record's text may have changed (a fetch, a write,
    // the close): cells found before are no longer the row's.
    uint64_t recordChanges = 1;
    // The current row's cells as its first read found them, counted: no
    // cells where the row is read the full way.
    CsvRowView view{nullptr, 0, nullptr, 0, 0};
    // By the field's place in Fields().
    std::vector<FieldRead> byField;
    // The settings' texts that mean no value (MissingValueTexts), which may
    // change while the table is open: while there are any, the table
    // converts every typed cell.
    const std::vector<std::string>* missingValueTexts = nullptr;

    // A plain cell of the row (IsPlainCell), cut to the field's size, is the
    // value where it lies; anything else (an empty cell, quotes, blanks, a
    // cell the row lacks) is made by the table, and gives a view without
    // data here. Not an optional: one built here and copied into the read's
    // would be stored in parts and loaded whole, which stalls the loop at
    // every cell.
    std::string_view PlainText(const FieldRead& read) const {
        const std::string_view raw = CountedCellView(view, read.cell);
        if (!IsPlainCell(raw)) return {};
        return raw.substr(0, static_cast<size_t>(read.size));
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
    // Inline wherever it is called, its usual read without a call: one
    // called would hand its optional back stored in parts and loaded whole,
    // a stall at every cell of a loop.
    template <class T>
    RTL_ALWAYS_INLINE std::optional<T> Get(int fieldIndex) const {
        using Value = CsvRowValue<T>;
        if constexpr (std::is_same_v<T, std::string_view>) {
            // A walk's usual read: the cell where it lies, without a call to
            // check the row while it is current as it was found.
            const CsvRowCells::FieldRead* read = ReadFound(fieldIndex);
            if (read && read->type == db::TFieldType::ftString && read->inPlace) {
                const std::string_view text = cells_->PlainText(*read);
                if (text.data()) return text;
            }
            // A cell that must be made (quotes, blanks, no text), a type that
            // does not fit, or a read the table must check.
            if (const CsvRowCells::Text* made = MadeAt(fieldIndex)) {
                if (made->field->DataType() != *Value::kFieldType) RaiseTypeMismatch(*made->field, Value::kName);
                if (!made->hasValue) return std::nullopt;
                // Its parts, each as stored: loaded whole, the view would
                // wait for the stores that made it.
                return std::string_view(made->text.data(), made->text.size());
            }
            return ReadAs<T>(FieldAt(fieldIndex));
        } else if constexpr (requires { typename Value::Data; }) {
            // One optional, filled where it lies: optionals made on several
            // ways and merged would be stored in parts and loaded whole.
            std::optional<T> value;
            typename Value::Data data{};
            if (ReadData<T>(fieldIndex, data)) value.emplace(Value::FromData(data));
            return value;
        } else {
            return ReadAs<T>(FieldAt(fieldIndex));
        }
    }
    // The row's number, 0-based, as the table's RowNumber() gave it.
    int RowNumber() const { return row_; }

    // Copied member by member: a loop copies its row at every step, and a
    // copy of the whole block at once would take a slow string move.
    CsvRow(const CsvRow& other)
        : table_(other.table_),
          dataSet_(other.dataSet_),
          cells_(other.cells_),
          getFieldData_(other.getFieldData_),
          checkedAtRecordChanges_(other.checkedAtRecordChanges_),
          checkedAtCursorChanges_(other.checkedAtCursorChanges_),
          row_(other.row_),
          generation_(other.generation_) {}
    CsvRow& operator=(const CsvRow& other) {
        table_ = other.table_;
        dataSet_ = other.dataSet_;
        cells_ = other.cells_;
        getFieldData_ = other.getFieldData_;
        checkedAtRecordChanges_ = other.checkedAtRecordChanges_;
        checkedAtCursorChanges_ = other.checkedAtCursorChanges_;
        row_ = other.row_;
        generation_ = other.generation_;
        return *this;
    }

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
    // The field's value in its data form, false where it has none: a plain
    // cell converted where it lies (by the field's conversion where it has
    // one, else by the table), a made one converted, or the field's own
    // read.
    template <class T>
    bool ReadData(int fieldIndex, typename CsvRowValue<T>::Data& data) const {
        using Value = CsvRowValue<T>;
        const CsvRowCells::FieldRead* read = ReadFound(fieldIndex);
        if (read && read->type == *Value::kFieldType && read->inPlace) {
            const std::string_view text = cells_->PlainText(*read);
            if (text.data()) {
                if (read->convert && cells_->missingValueTexts->empty() && read->convert(text, &data)) return true;
                return ConvertPlain(fieldIndex, text, &data);
            }
        }
        if (const CsvRowCells::Text* made = MadeAt(fieldIndex)) {
            if (made->field->DataType() != *Value::kFieldType) RaiseTypeMismatch(*made->field, Value::kName);
            return made->hasValue && ConvertMade(fieldIndex, made->text, &data);
        }
        const db::TField& field = FieldAt(fieldIndex);
        if (field.DataType() != *Value::kFieldType) RaiseTypeMismatch(field, Value::kName);
        return FieldData(field, &data);
    }
    // The field's data as the framework reads it (TField::GetData).
    static bool FieldData(const db::TField& field, void* data);
    // Raises ECsvDataSetError unless the table still stands on this row as
    // the loop left it.
    void CheckCurrent() const;
    const db::TField& FieldNamed(const std::string& columnName) const;
    const db::TField& FieldAt(int fieldIndex) const;
    std::optional<std::string_view> TextView(const db::TField& field) const;
    // Whether this row was found current at the table's present state: it
    // still stands where the loop left it.
    bool CurrentAsChecked() const {
        return checkedAtRecordChanges_ == cells_->recordChanges && checkedAtCursorChanges_ == dataSet_->CursorChanges();
    }
    // A check of the row (which raises as every read does), and its cells
    // found when they are not current.
    void FindCells() const;
    // How the field at fieldIndex reads while this row was found current at
    // the table's present state and no handler may change what it reads;
    // else null.
    const CsvRowCells::FieldRead* ReadWhileCurrent(int fieldIndex) const {
        if (!CurrentAsChecked() || *getFieldData_ || static_cast<size_t>(fieldIndex) >= cells_->byField.size()) {
            return nullptr;
        }
        return &cells_->byField[static_cast<size_t>(fieldIndex)];
    }
    // ReadWhileCurrent, the row's cells found first where it was not found
    // current (the row's first read finds them once for all).
    const CsvRowCells::FieldRead* ReadFound(int fieldIndex) const {
        if (const CsvRowCells::FieldRead* read = ReadWhileCurrent(fieldIndex)) return read;
        FindCells();
        return ReadWhileCurrent(fieldIndex);
    }
    // The value text of the field at fieldIndex after FindCells where the
    // row was not found current; null where the field is read the full way.
    const CsvRowCells::Text* MadeAt(int fieldIndex) const;
    // A typed field's plain cell of the row, found current, converted into
    // its data form as ReadFieldValue converts it; false where it holds no
    // value (a text that the settings name as missing) or does not convert.
    bool ConvertPlain(int fieldIndex, std::string_view text, void* data) const;
    // The value text of a typed field converted into its data form; false
    // where it does not convert.
    bool ConvertMade(int fieldIndex, std::string_view text, void* data) const;
    [[noreturn]] void RaiseTypeMismatch(const db::TField& field, const char* typeName) const;

    TCustomCsvDataSet* table_ = nullptr;
    // The same table as the framework's dataset, its row's cells and its
    // handler of reads, for the reads that make no call.
    const db::TDataSet* dataSet_ = nullptr;
    const CsvRowCells* cells_ = nullptr;
    const TCsvOnGetFieldData* getFieldData_ = nullptr;
    // Where the table stood when the row was last found current: never, at first.
    mutable uint64_t checkedAtRecordChanges_ = 0;
    mutable uint64_t checkedAtCursorChanges_ = ~uint64_t{0};
    int row_ = -1;
    // The row list's generation when the loop began.
    uint64_t generation_ = 0;
};

}  // namespace csvtable
