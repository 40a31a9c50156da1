// Portable backend: the engine's own defaults, whatever the C locale says, so
// that native builds read and write the same texts on every machine.
#include "rtl/format_settings.h"

namespace rtl {

FormatSettings SystemFormatSettings() { return FormatSettings{}; }

}  // namespace rtl
