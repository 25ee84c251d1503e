// The chart run's side of the output device (SwBox::output): the printer
// check and the opening at every attempt, with what the user is told.
//
//   Printer     the printer port of option LPT (checked first)
//   Screen      the screen device; each section goes to the screen viewer
//   DiskPages,  a disk file as pages or as long lines; the file is named at
//   DiskLines   every attempt and the chart is added after what it holds
//
// A channel that cannot be opened is reported on the screen and the run
// returns to the menu.
#pragma once

#include "boxchart/chart_state.h"
#include "boxchart/swbox.h"

namespace boxchart {

// The port statuses of a printer that is ready.
bool PrinterReady(int status);

// Once at the start of a run to the printer: the readiness prompt when the
// port of option LPT is not ready. The run goes on either way.
void CheckPrinter(SwBox& box);

// At every attempt, before the person prompt: for disk output the file name
// question, then the channel of the device the run chose. False when the
// channel could not be opened; the user has been told why.
bool OpenOutput(SwBox& box, ChartState& chart);

}  // namespace boxchart
