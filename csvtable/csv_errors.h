#pragma once
// The table's own error classes.
#include "db/database_error.h"

namespace csvtable {

class ECsvDataSetError : public db::EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// A posted row whose key another row already has.
class ECsvKeyError : public db::EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

}  // namespace csvtable
