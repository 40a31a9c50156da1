// The pause between close requests: the calling thread sleeps.
#include <windows.h>

#include "sys/pause.h"

namespace sys {

void Pause(unsigned milliseconds) { Sleep(milliseconds); }

}  // namespace sys
