// Typed values: how the cell text of a typed column becomes the value a field
// holds, and how a value becomes cell text again.
#include <cstring>

#include "csvtable/csv_dataset.h"
#include "csvtable/value_text.h"
#include "rtl/date_time.h"
#include "rtl/text.h"

namespace csvtable {

namespace {

template <typename T>
void Store(void* destination, T value) {
    // The destination is an untyped buffer, so the bytes are copied rather than assigned through a
    // cast pointer, which would need proper alignment. Callers name T explicitly because it alone
    // fixes how many bytes are written.
    std::memcpy(destination, &value, sizeof value);
}

template <typename T>
T Load(const void* source) {
    T value;
    std::memcpy(&value, source, sizeof value);
    return value;
}

}  // namespace

// Picks the conversion by the field's data type and, for dates, by the column's kind. Storing is
// the last step of each case, so a false result leaves destination untouched.
bool TCustomCsvDataSet::ReadTypedValue(const db::TField& field, const TCsvColumnRecord& column,
                                       const std::string& text, void* destination) {
    // A text that does not convert is no value; any other error is the caller's.
    try {
        switch (field.DataType()) {
            case db::TFieldType::ftInteger: {
                const auto value = rtl::TryTextToInt(text);
                if (!value) return false;
                Store<int32_t>(destination, *value);
                return true;
            }
            case db::TFieldType::ftFloat:
                Store<double>(destination, ParseFloatText(text));
                return true;
            case db::TFieldType::ftBoolean: {
                // Unlike an integer cell, a text that is not a number still gives a value here: it
                // counts as 0 and so reads as false.
                const int32_t value = rtl::TryTextToInt(text).value_or(0);
                // True is held as -1 in 16 bits, whatever the nonzero number was: a cell "2" gives
                // -1, a cell "0" gives 0.
                Store<int16_t>(destination, static_cast<int16_t>(value != 0 ? -1 : 0));
                return true;
            }
            case db::TFieldType::ftDateTime: {
                double dateTime = 0;
                switch (column.Kind) {
                    case TCsvColumnKind::DateTimeText:
                        dateTime = ParseAsciiDateTime(text);
                        // A parsed result of 1.0 or less counts as no value, so 0.5 is refused;
                        // the hexadecimal kinds have no such limit.
                        if (dateTime <= 1.0) return false;
                        break;
                    case TCsvColumnKind::DateTimeHex: dateTime = HexTimeToDateTime(text, 0); break;
                    case TCsvColumnKind::DateTimeHexCorrected:
                        dateTime = HexTimeToDateTime(text, TimeZoneCorrection());
                        break;
                    default: RaiseTableError("SetFieldData Error - TimeT-to-DateTime conversion error");
                }
                Store<double>(destination, rtl::DateTimeToTimeStampMilliseconds(dateTime));
                return true;
            }
            default: RaiseTableError("SetFieldData Error - Field type not handled");
        }
    } catch (const rtl::EConvertError&) {
        return false;
    }
}

// The reverse of ReadTypedValue: source must hold the same type that Store wrote for this data
// type, since Load reads exactly that many bytes.
std::string TCustomCsvDataSet::TypedCellText(const db::TField& field, const TCsvColumnRecord& column,
                                             const void* source) {
    switch (field.DataType()) {
        case db::TFieldType::ftInteger: return std::to_string(Load<int32_t>(source));
        // The number is written as it stands: a true read as -1 becomes "-1", which reads back as
        // true because it is not 0.
        case db::TFieldType::ftBoolean: return std::to_string(Load<int16_t>(source));
        case db::TFieldType::ftFloat: return FloatCellText(Load<double>(source), Separator());
        case db::TFieldType::ftDateTime: {
            // Past this check a kind other than DateTimeText must be one of the two hexadecimal
            // ones, which the last return relies on.
            if (column.Kind != TCsvColumnKind::DateTimeText && column.Kind != TCsvColumnKind::DateTimeHex &&
                column.Kind != TCsvColumnKind::DateTimeHexCorrected) {
                RaiseTableError("SetFieldData Error - TimeT-to-DateTime conversion error");
            }
            const double dateTime = rtl::TimeStampMillisecondsToDateTime(Load<double>(source));
            if (column.Kind == TCsvColumnKind::DateTimeText) return DateTimeCellText(dateTime, Separator());
            // The correction must match the one ReadTypedValue applies for the same kind, or a
            // time would shift each time it is stored and read.
            return DateTimeToHexTime(dateTime,
                                     column.Kind == TCsvColumnKind::DateTimeHexCorrected ? TimeZoneCorrection() : 0);
        }
        default: RaiseTableError("SetFieldData Error - Field type not handled");
    }
}

void TCustomCsvDataSet::FieldDefsChanged() { storeDefs_ = true; }

// FieldDefsChanged only sets the flag, so the count keeps an emptied list from being reported as
// stored.
bool TCustomCsvDataSet::IsFieldDefsStored() { return storeDefs_ && FieldDefs().Count() > 0; }

}  // namespace csvtable
