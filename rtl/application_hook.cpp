// The seam through which lower layers hand an error to the application's handler.
#include "rtl/application_hook.h"

namespace rtl {

namespace {
ApplicationExceptionHandler installedHandler = nullptr;
}

void SetApplicationExceptionHandler(ApplicationExceptionHandler handler) { installedHandler = handler; }

bool HandleApplicationException(const Exception& error) {
    if (!installedHandler) return false;
    installedHandler(error);
    return true;
}

}  // namespace rtl
