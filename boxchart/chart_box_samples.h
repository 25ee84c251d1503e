// The two sample boxes that the chart questions show, so that the user can
// choose a box type: type 1 at rows 5-11, type 2 at rows 15-23.
#pragma once

#include "console/console.h"

namespace boxchart {

void DrawBoxSamples(console::Console& con);

}  // namespace boxchart
