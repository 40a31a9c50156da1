#pragma once
// The seam through which lower layers hand an error to the application
// object's handler (which shows its message) without knowing the UI: the
// application object installs the handler when it exists.
#include "rtl/exception.h"

namespace rtl {

using ApplicationExceptionHandler = void (*)(const Exception& error);

void SetApplicationExceptionHandler(ApplicationExceptionHandler handler);
// Passes the error to the installed handler; false when there is none.
bool HandleApplicationException(const Exception& error);

}  // namespace rtl
