// The screen viewer: an 80-column window of the PageImage on screen rows 1
// to 23, with the status line on row 25.
//
//   Right, Left     by one box width      Home, End   the left and right end
//   Up, Down        by 20 page lines      S, F        the second or first section
//   Esc             the chart run ends
//
// Extended keys count by their second code, so the arrows, Home and End
// arrive as "M", "K", "H", "P", "G" and "O", and those capitals typed as
// letters act the same way. For box type 1 four page lines of a window (the
// short lines between the bands, t + 7, t + 9, t + 17 and t + 19) are not
// shown, so that 27 page lines fit in 23 rows. Down scrolls the screen up;
// Up slides the window in from the top on a colour display.
#pragma once

#include "boxchart/chart_state.h"
#include "boxchart/swbox.h"

namespace boxchart {

// Shows chart.page, which holds section chart.drawn_section, until the run
// ends; S and F draw the other section and start again.
void RunScreenViewer(SwBox& box, ChartState& chart);

}  // namespace boxchart
