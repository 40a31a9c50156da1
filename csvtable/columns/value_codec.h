#pragma once
// How the cell text of a column turns into the value its field holds and
// back: one codec per kind of value (text; integer; 64-bit integer; float; truth value; a
// date-time as text, as hexadecimal seconds, and as hexadecimal seconds
// corrected by the time zone). Reading a field, writing it and locating a
// row by its value all take the codec of the field on its column, so that
// the three can never disagree on a text form.
#include <string>
#include <string_view>

#include "csvtable/csv_columns.h"
#include "csvtable/csv_row_record.h"
#include "csvtable/csv_table_settings.h"
#include "db/field.h"
#include "db/variant.h"

namespace csvtable {

// What writing a value puts into its cell, and the value text the cell must
// read back as (ValueText of the cell).
struct CsvCellWrite {
    std::string cellText;
    std::string valueText;
};

class CsvValueCodec {
public:
    virtual ~CsvValueCodec() = default;

    // The value text of a cell as read (trimmed): a quoted cell (as
    // IsQuotedCell has it) is unquoted, in every kind of column, as files
    // from other programs quote numbers and dates too; any other cell is its
    // own value text.
    std::string ValueText(std::string_view cellText, const CsvTableSettings& settings) const;
    // Whether ValueText of the cell is the cell text itself, so that reading
    // can do without the copy.
    static bool ValueIsCellText(std::string_view cellText);
    // The value text of a cell where it can be had without a copy: the cell
    // itself, or the bytes between its quotes when it needs no more than
    // their removal (DequotedView); else ValueText kept in storage.
    static std::string_view ValueTextView(std::string_view cellText, const CsvTableSettings& settings,
                                          std::string& storage);
    // Puts a non-empty value text into destination in the field's data form;
    // false when the text does not convert (the field then has no value).
    virtual bool ToData(std::string_view valueText, const db::TField& field, void* destination,
                        const CsvTableSettings& settings) const = 0;
    // Whether a non-empty value text is a text of this kind of value: one
    // ToData converts, and for the kinds whose ToData takes any text (a truth
    // value that is no integer reads false, a hexadecimal time that is no
    // hexadecimal number reads the zero date) one that is what it stands for.
    // ValidateCellValues refuses a file with a cell of any other text.
    virtual bool IsValueText(std::string_view, const CsvTableSettings&) const { return true; }
    // What a value text of this kind is, for the message of one that is not:
    // "an integer", "a number", ...
    virtual const char* ValueTextName() const { return "a text"; }
    // The cell text of a value in the field's data form. Raises (the table's
    // error) for a value no cell text reads back as.
    virtual CsvCellWrite FromData(const void* source, const db::TField& field,
                                  const CsvTableSettings& settings) const = 0;
    // The value of a value text as locate compares it; empty when the text
    // does not convert.
    virtual db::Variant ToVariant(std::string_view valueText, const CsvTableSettings& settings) const = 0;
    // Whether a value text the settings name as missing (MissingValueTexts)
    // is no value here: in every typed column, not in a text column, whose
    // every text is a value.
    virtual bool TakesMissingTexts() const { return true; }
    // Whether the value text is no value in this kind of column: empty in a
    // typed column, or one of the missing texts.
    bool IsNoValue(std::string_view valueText, const CsvTableSettings& settings) const;
    // The value of a cell as locate compares it: ToVariant of its value
    // text; empty for no value.
    db::Variant VariantOf(std::string_view cellText, const CsvTableSettings& settings) const;
    // ToData of the usual value texts with neither the field nor the
    // settings, for a loop's reads of a row's plain cells without a call
    // through the codec; null where the kind has none.
    virtual CsvPlainConversion PlainConversion() const { return nullptr; }
};

// The codecs, one per kind of value. Which column takes which is said once,
// in the table of column types (columns/types.h).
const CsvValueCodec& TextValueCodec();
const CsvValueCodec& IntegerValueCodec();
const CsvValueCodec& FloatValueCodec();
const CsvValueCodec& BooleanValueCodec();
const CsvValueCodec& DateTimeTextValueCodec();
const CsvValueCodec& HexTimeValueCodec();
const CsvValueCodec& CorrectedHexTimeValueCodec();
const CsvValueCodec& LargeintValueCodec();

// The codec of a field of that type on a column of that kind, as the table of
// column types gives it (ColumnTypeOfField); null when the pair has none
// (reading and writing then raise RaiseNoCodec, locate finds no value).
const CsvValueCodec* CodecFor(db::TFieldType type, CsvColumnKind kind);
// Whether CodecFor gives a codec, without asking for it: a text read needs
// only to know that its column reads as text.
bool HasCodecFor(db::TFieldType type, CsvColumnKind kind);

// "SetFieldData Error - TimeT-to-DateTime conversion error" for a date-time
// field, else "SetFieldData Error - Field type not handled".
[[noreturn]] void RaiseNoCodec(db::TFieldType type, const CsvTableSettings& settings);

}  // namespace csvtable
