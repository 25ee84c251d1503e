// Printing a drawn section as long lines (disk as long lines without option
// Pause): every page line as its first W characters, W the section width,
// for a disk file to be read in an editor. No form feed; Esc after any line
// cancels.
#pragma once

#include "boxchart/chart_state.h"
#include "boxchart/print_channel.h"
#include "boxchart/swbox.h"

namespace boxchart {

PrintEnd PrintLongLines(SwBox& box, ChartState& chart, PrintChannel& out);

}  // namespace boxchart
