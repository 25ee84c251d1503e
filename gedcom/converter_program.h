// SWGEDCOM from start to end: the menu, the explanation of the chosen
// direction, the set-up, and the hand-over to the export or the import. One
// conversion per run; every way through ends the program.
#pragma once

#include "platform/pc.h"

namespace gedcom {

[[noreturn]] void RunConverter(platform::Pc& pc);

}  // namespace gedcom
