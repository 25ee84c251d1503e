// The chart run's cancel key: between persons while loading, and between
// lines while printing, a waiting key is read; Esc cancels, any other key
// is dropped.
#pragma once

#include "console/console.h"

namespace boxchart {

// True when a key was waiting and it was Esc. A waiting key is read either
// way.
bool EscPressed(console::Console& con);

}  // namespace boxchart
