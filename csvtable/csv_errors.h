#pragma once
// The table's own error classes. Both derive from db::EDatabaseError, itself
// an rtl::Exception: catching rtl::Exception catches every error the engine
// raises.
#include "db/database_error.h"

namespace csvtable {

// The table's errors: a faulty column definition or key definition, a
// header that does not match the columns, a line too long to load, a value
// that cannot be stored as it is, a row or column index that does not
// exist, a refused separator, a save without a file name. Most messages
// begin with the FileName setting and ": ".
class ECsvDataSetError : public db::EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// A posted row whose key another row already has (CsvUniqueKeys):
// "<FileName> - Key is not unique ".
class ECsvKeyError : public db::EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

}  // namespace csvtable
