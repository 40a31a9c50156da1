// Ordering rows by the texts of a list of columns, and finding a stored row
// with the key of a row being posted.
#include <algorithm>

#include "csvtable/columns/types.h"
#include "csvtable/columns/value_text.h"
#include "csvtable/csv_dataset.h"
#include "csvtable/csv_dataset_parts.h"
#include "csvtable/format/record_cells.h"
#include "rtl/text.h"

namespace csvtable {

namespace {
// The number that texts without a number compare as.
constexpr double kNoNumber = -99999.9;
// Numbers closer than this are equal keys.
constexpr double kNumberTolerance = 0.02;
}  // namespace

// Compares one column of two rows by the kind of comparison the column calls for. Only the sign of
// the result counts: the byte branch returns a difference of bytes, not just -1 or 1.
int TCustomCsvDataSet::CompareColumnText(const TCsvColumnRecord& column, const TCsvRowRecord& left,
                                         const TCsvRowRecord& right) const {
    std::string a = GetCsvColumnText(left, column.PhysicalIndex);
    std::string b = GetCsvColumnText(right, column.PhysicalIndex);
    // Folds the local copies only, so the rows keep their texts.
    if (parts_->settings.caseInsensitive) {
        a = rtl::AsciiUpperCase(a);
        b = rtl::AsciiUpperCase(b);
    }
    switch (ComparisonOf(column.Kind)) {
        case CsvComparison::Integers: {
            const auto x = rtl::TryTextToInt64(a);
            const auto y = rtl::TryTextToInt64(b);
            // Whole numbers compare exactly, without the tolerance: 9 sorts before 10. If either
            // text does not parse, both are compared again as floating-point numbers below.
            if (x && y) return *x < *y ? -1 : (*x > *y ? 1 : 0);
            [[fallthrough]];
        }
        case CsvComparison::Numbers: {
            // Two texts without a number give a difference of 0 and are equal; one alone sorts
            // below any number above -99999.9. With the tolerance, 1.00 and 1.01 are equal, while
            // 1.00 against 1.05 gives -1.
            const double difference = ParseFloatTextDef(a, kNoNumber) - ParseFloatTextDef(b, kNoNumber);
            if (difference < -kNumberTolerance) return -1;
            if (difference > kNumberTolerance) return 1;
            return 0;
        }
        case CsvComparison::Bytes: {
            // The terminator included: a prefix is the smaller.
            const size_t length = std::min(a.size(), b.size()) + 1;
            for (size_t i = 0; i < length; ++i) {
                // Unsigned, so that bytes above 127 sort after ASCII. For "AB" and "ABC" the third
                // step compares 0 with 67 and returns -67.
                const auto x = static_cast<unsigned char>(a.c_str()[i]);
                const auto y = static_cast<unsigned char>(b.c_str()[i]);
                if (x != y) return x - y;
            }
            return 0;
        }
    }
    return 0;
}

// The first column that differs decides, and later ones are not read. A count of 0 makes any two
// rows equal.
int TCustomCsvDataSet::InternalCompare(const TArrayOfPCsvColumn& columns, int count, const std::vector<bool>& ascending,
                                       const TCsvRowRecord* left, const TCsvRowRecord* right) const {
    if (static_cast<int>(ascending.size()) < count) {
        throw rtl::EAssertionFailed("InternalCompare: fewer sort directions than columns");
    }
    if (!left || !right) RaiseTableError("InternalCompare. Nil value detected");
    for (int i = 0; i < count; ++i) {
        const TCsvColumnRecord* column =
            i < static_cast<int>(columns.size()) ? columns[static_cast<size_t>(i)] : nullptr;
        if (!column) RaiseTableError("InternalCompare. Nil value detected");
        const int result = CompareColumnText(*column, *left, *right);
        // A descending column flips the sign, so -67 becomes 67.
        if (result != 0) return ascending[static_cast<size_t>(i)] ? result : -result;
    }
    return 0;
}

// Scans from the first row and returns the index of the first match, or -1. Keys match under the
// rules of CompareColumnText, case folding and tolerance included.
int TCustomCsvDataSet::FindKeyRow(const TCsvRowRecord& row) {
    parts_->layout.EnsureHeaderRow();  // the key columns' places in the rows
    TCsvRowRecord stored;
    for (int i = 0; i < parts_->rows.Count(); ++i) {
        parts_->rows.CopyTo(i, stored);
        if (InternalCompare(parts_->layout.KeyColumns(), static_cast<int>(parts_->layout.KeyColumns().size()),
                            parts_->layout.SortDirections(), &row, &stored) == 0) {
            return i;
        }
    }
    return -1;
}

}  // namespace csvtable
