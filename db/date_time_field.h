#pragma once
// A date-time field. Its data
// form is the millisecond time stamp (day number times 86,400,000 plus the
// milliseconds of the day); AsDateTime gives the date-time value (days since
// 1899-12-30, rtl/date_time.h converts).
#include "db/field.h"

namespace db {

class TDateTimeField : public TField {
public:
    TDateTimeField() : TField(TFieldType::ftDateTime, 0) {}

    int DataSize() const override { return sizeof(double); }
    // 0 (1899-12-30 00:00) when the field has no value.
    double AsDateTime() const;
    // Raises rtl::EConvertError for a value that is no date-time the cell
    // can hold (out of range, not finite).
    void SetAsDateTime(double dateTime);
    // "yyyy-mm-dd hh:nn:ss" (the time separator of the format settings);
    // empty when null.
    std::string FieldAsString() const override;
    // Empty text sets null; otherwise "yyyy-mm-dd", optionally followed by a
    // blank and "hh:nn" or "hh:nn:ss" ("/" may stand for "-"); other text
    // raises EConvertError.
    void SetFieldAsString(const std::string& text) override;
};

}  // namespace db
