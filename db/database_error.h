#pragma once
// The error class of the dataset framework; the table engines derive theirs from it.
#include "rtl/exception.h"

namespace db {

class EDatabaseError : public rtl::Exception {
public:
    using Exception::Exception;
};

}  // namespace db
