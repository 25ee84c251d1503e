// The chart run, entered from the main menu with "B": person search,
// descendants, layout, drawing and output. It returns to the menu when it
// ends or is cancelled.
#pragma once

#include "boxchart/chart_state.h"
#include "boxchart/descendant_collection.h"
#include "boxchart/swbox.h"

namespace boxchart {

// Reads OutputMode, OutputFileName, OutputVerb and ChartRequest; chooses
// the output device once and may leave it open for the menu to close.
void ChartRun(SwBox& box);

// With the root's children at the second level of chart.children and
// chart.settings answered: a clean grid, the walk over the descendants
// with its progress on the screen, the layout passes and the sections to
// draw. Cancelled: Esc ended the walk and nothing was laid out.
CollectionEnd LayOutChart(console::Console& con, const database::Database& db, ChartState& chart);

enum class SectionOutcome {
    NextSection,  // go on with the second section, if there is one
    RunEnds,
};

// After a section has been drawn: clears the screen and sends the section
// to the run's output device, the screen viewer or the section printer; by
// how the printing ended the output is cancelled, given up (with a report
// of the failure) or, after the last section, closed.
SectionOutcome OutputSection(SwBox& box, ChartState& chart);

}  // namespace boxchart
