// Where a chart goes: the OutputChannel of the run and the output of each
// drawn section, by OutputMode:
//
//   "D"  the screen device; each section goes to the screen viewer
//   "P"  the printer port of option LPT (checked first)
//   "A"  a disk file as pages, "B" a disk file as long lines
//
// This version has the screen route; for the printer and the disk the run
// says that they are not available yet and returns to the menu.
#pragma once

#include "boxchart/chart_state.h"
#include "boxchart/swbox.h"

namespace boxchart {

// The port statuses of a printer that is ready.
bool PrinterReady(int status);

// Once at the start of a run with OutputMode "P": the readiness prompt when
// the port of option LPT is not ready. The run goes on either way.
void CheckPrinter(SwBox& box);

// At every attempt, before the person prompt. False when OutputMode names a
// route that is not available; the user has been told so.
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

}  // namespace boxchart
