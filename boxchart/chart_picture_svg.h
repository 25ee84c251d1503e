// The SVG of a chart picture, written here rather than by cairo, whose SVG
// holds glyph outlines: every text is a real <text xml:space="preserve">
// element in DejaVu Sans Mono, so that it can be searched, copied and read
// by a program.
//
// The pages stand one below the other, each a <g class="page"> moved to
// its place, with its cell size and the window's corner in data-cell-width,
// data-cell-height, data-origin-x and data-origin-y (points, as every
// coordinate). Inside it: the sheet (<rect class="sheet">), the title
// (<text class="title">), the boxes (<rect class="box">), the joining lines
// (<line class="line">), a white <rect class="clear"> under each text that
// stands on an edge, and the texts (<text class="text">).
#pragma once

#include <string>

#include "boxchart/chart_picture_plan.h"

namespace boxchart {

std::string ChartPictureSvg(const PicturePlan& plan);

}  // namespace boxchart
