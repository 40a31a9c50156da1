#pragma once
// Everything a program needs to use the CSV table engine, in one include:
// the table (csvtable::TCsvDataSet, opened in one statement with
// csvtable::CsvOpenOptions, its rows in a range-for with table.Rows() and
// row.Get<T>("NAME")), the field classes its typed columns give
// (db::TStringField, db::TIntegerField, db::TFloatField, db::TBooleanField,
// db::TDateTimeField), the error classes (rtl::Exception and the engine's
// own below it), the date-time helpers and the separators numbers and times
// are written with.
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_errors.h"
#include "db/boolean_field.h"
#include "db/date_time_field.h"
#include "db/float_field.h"
#include "db/integer_field.h"
#include "db/largeint_field.h"
#include "db/string_field.h"
#include "rtl/date_time.h"
#include "rtl/exception.h"
#include "rtl/format_settings.h"
