// The PDF and PNG of a chart picture, drawn with cairo from the plan the
// SVG writer draws from too.
//
//   PDF  one PDF page per page of the plan; lines and boxes as vectors, the
//        texts as text in DejaVu Sans Mono (found again by a PDF reader's
//        search); the title and the chart's day in the document's details
//   PNG  every page in one image, one below the other, at 1.25 pixels a
//        point, less when the image would pass 32,000 pixels a side
#pragma once

#include <string>

#include "boxchart/chart_picture_plan.h"
#include "platform/clock.h"
#include "platform/result.h"

namespace boxchart {

inline constexpr double kPngPixelsPerPoint = 1.25;
inline constexpr double kLargestPngSide = 32000.0;

platform::Result<std::string> ChartPicturePdf(const PicturePlan& plan, platform::Date date);
platform::Result<std::string> ChartPicturePng(const PicturePlan& plan);

// The PNG's scale, pixels a point, for a plan.
double PngScale(const PicturePlan& plan);

}  // namespace boxchart
