// The output of a drawn section to the printer or a disk file: the print
// dialogue of the first section and the route it chose, which the second
// section takes again without asking.
//
//   (R)egular   the graphic question, the regular codes, then the size:
//               (N)ormal, (C)ompressed or (W)ide carriage, by pages
//   (S)ideways  the regular codes, then sideways printing
//   (H)P        landscape printing by pages
//   (Q)uit      the run ends
//
// Disk output asks the graphic question first, and disk as long lines
// prints long lines (pages of the normal width when option Pause is 1)
// without the dialogue. After the last section of a sideways chart a form
// feed follows.
#pragma once

#include "boxchart/chart_state.h"
#include "boxchart/output_device.h"
#include "boxchart/print_channel.h"
#include "boxchart/swbox.h"

namespace boxchart {

// The screen has been cleared and `device` is open. How the printing
// ended; the caller cancels or closes the device.
PrintEnd PrintSection(SwBox& box, ChartState& chart, OutputDevice& device);

}  // namespace boxchart
