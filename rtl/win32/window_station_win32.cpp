// The visibility of the program's window station, as the system tells it.
#include <windows.h>

#include "rtl/window_station.h"

namespace rtl {

bool WindowStationVisible() {
    USEROBJECTFLAGS flags{};
    if (!GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof flags, nullptr)) return true;
    return (flags.dwFlags & WSF_VISIBLE) != 0;
}

}  // namespace rtl
