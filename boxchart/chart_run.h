// The chart run, entered from the main menu with "B": person search,
// descendants, layout, drawing and output. It returns to the menu when it
// ends or is cancelled.
#pragma once

#include "boxchart/swbox.h"

namespace boxchart {

// Reads OutputMode, OutputFileName, OutputVerb and ChartRequest; may leave
// OutputChannel open for the menu to close.
void ChartRun(SwBox& box);

}  // namespace boxchart
