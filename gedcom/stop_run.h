// The converter's way of giving up during the set-up.
#pragma once

#include "console/console.h"

namespace gedcom {

// Prints an empty line, "Program stopped - no merging done", an empty line
// and "push enter", reads one answer line (any answer) and ends the program.
[[noreturn]] void StopRun(console::Console& console);

}  // namespace gedcom
