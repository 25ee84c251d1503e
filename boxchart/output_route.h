// Where a chart goes: the OutputChannel of the run and the output of each
// drawn section, by OutputMode:
//
//   "D"  the screen device; each section goes to the screen viewer
//   "P"  the printer port of option LPT (checked first)
//   "A"  a disk file as pages, "B" a disk file as long lines; the file is
//        named at every attempt and the chart is added after what it holds
//
// A channel that cannot be opened or written is reported on the screen and
// the run returns to the menu.
#pragma once

#include "boxchart/chart_state.h"
#include "boxchart/swbox.h"

namespace boxchart {

// The port statuses of a printer that is ready.
bool PrinterReady(int status);

// Once at the start of a run with OutputMode "P": the readiness prompt when
// the port of option LPT is not ready. The run goes on either way.
void CheckPrinter(SwBox& box);

// At every attempt, before the person prompt: for disk output the file name
// question, then the channel. False when the channel could not be opened;
// the user has been told why.
bool OpenOutput(SwBox& box, ChartState& chart);

enum class SectionOutcome {
    NextSection,  // go on with the second section, if there is one
    RunEnds,
};

// After a section has been drawn: clears the screen and sends the section
// where OutputMode says.
SectionOutcome OutputSection(SwBox& box, ChartState& chart);

// Esc while loading or printing: "- PRINTOUT INTERRUPTED -" and a form feed
// to the printer, or " - INTERRUPTED - " on the screen for 2 seconds.
void CancelRun(SwBox& box, ChartState& chart);

// Closes the channel at the end of a printed run; with `report`, a failure
// that only the close brings to light (the rest of a disk file, a print
// command that ended badly) is reported.
void CloseOutput(SwBox& box, bool report);

}  // namespace boxchart
