// Printing a drawn section by pages: each page is a vertical strip of the
// whole chart, all of its lines, strip-width columns wide, followed by a
// form feed; the pages follow each other from left to right until the
// section width W is covered.
//
//   normal 80, compressed 132, wide carriage 210 columns of whole boxes;
//   landscape 150 to 240 columns
//
// With option Pause 1 on the printer the user loads the next sheet between
// pages. Esc after any line cancels.
#pragma once

#include "boxchart/chart_state.h"
#include "boxchart/output_device.h"
#include "boxchart/print_channel.h"
#include "boxchart/swbox.h"

namespace boxchart {

// The width of the section the page holds, in characters.
int DrawnSectionWidth(const ChartState& chart);

// Prints chart.page in strips of chart.output.strip_width columns to the
// device's channel.
PrintEnd PrintByPages(SwBox& box, ChartState& chart, OutputDevice& device);

}  // namespace boxchart
