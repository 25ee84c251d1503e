// The screen that explains a direction before the set-up goes on.
#pragma once

#include "console/console.h"
#include "gedcom/conversion_run.h"

namespace gedcom {

// Clears the screen, shows the direction's explanation and asks whether to
// continue: "C" or "c" returns, any other answer stops the run.
void ExplanationScreen(console::Console& console, ConversionDirection direction);

}  // namespace gedcom
