#pragma once
// The error class of the dataset framework: a call in the wrong state, a
// field or index that does not exist, a field of another class than asked
// for, an invalid bookmark. The table engines derive theirs from it.
#include "rtl/exception.h"

namespace db {

class EDatabaseError : public rtl::Exception {
public:
    using Exception::Exception;
};

}  // namespace db
