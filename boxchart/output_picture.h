// The disk routes' picture: when the file named at "Output will go to
// file:" ends in .PDF, .SVG or .PNG, each drawn section is kept as it was
// drawn, and after the last one the picture of the chart replaces the file.
// None of the printing questions are asked (graphic lines, the print kind,
// the size); the chart's own questions keep their meaning.
//
//   DISK as pages       sheets of the paper (SW_PAPER, the system's, else
//                       Letter), each a strip of the normal page width, as
//                       the pages route cuts the chart
//   DISK as long lines  one poster page per section
#pragma once

#include "boxchart/chart_state.h"
#include "boxchart/output_device.h"
#include "boxchart/swbox.h"
#include "platform/result.h"

namespace boxchart {

// Keeps the section the page holds; after the last section writes the
// picture to the device's file. The failure to report, if any.
platform::Status AddPictureSection(SwBox& box, ChartState& chart, const OutputDevice& device);

}  // namespace boxchart
