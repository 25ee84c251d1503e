// The pages of a chart picture and where everything stands on them, in
// points (1/72 inch): what the PDF, PNG and SVG writers share.
//
// A text cell is 3/5 as wide as it is high (a printer's 10 characters an
// inch at 6 lines an inch), and the font size is the cell's height, so that
// DejaVu Sans Mono (0.602 em a character) fills a cell's width exactly.
//
//   Pages   every sheet is the paper; the cells are as large as lets the
//           widest strip and the tallest section fit inside the margins
//           under the title
//   Poster  cells of 1/10 by 1/6 inch, the page as large as the section
//           needs, all scaled down together when a page would pass 200
//           inches a side
#pragma once

#include <string>
#include <vector>

#include "boxchart/chart_picture.h"
#include "boxchart/chart_picture_geometry.h"

namespace boxchart {

inline constexpr double kPictureMargin = 36.0;        // half an inch at full scale
inline constexpr double kLargestPdfPage = 14400.0;     // 200 inches
inline constexpr double kMonoAdvance = 1233.0 / 2048;  // DejaVu Sans Mono, of the em
inline constexpr double kCellAspect = 5.0 / 3.0;       // height over width

struct PicturePage {
    PictureGeometry geometry;
    double width = 0;     // the page, points
    double height = 0;
    double origin_x = 0;  // the window's top left corner on the page
    double origin_y = 0;
    double title_x = 0;   // the title's baseline
    double title_y = 0;
};

struct PicturePlan {
    std::string title;  // UTF-8
    double cell_width = 0;
    double cell_height = 0;
    double font_size = 0;  // the boxes' texts
    double title_size = 0;
    double line_width = 0;
    std::vector<PicturePage> pages;

    // A place of the geometry, half cells, on its page.
    double X(const PicturePage& page, int half_cells) const {
        return page.origin_x + half_cells * cell_width / 2;
    }
    double Y(const PicturePage& page, int half_cells) const {
        return page.origin_y + half_cells * cell_height / 2;
    }
    // A text's baseline in its cell line.
    double Baseline(const PicturePage& page, int line) const {
        return page.origin_y + (line - 1) * cell_height + 0.78 * font_size;
    }
};

PicturePlan PlanPicture(const ChartPictureRequest& request);

// The room between two pages stacked in one image (SVG, PNG), points.
inline constexpr double kPageGap = 18.0;

// The size of all pages stacked one below the other, points.
struct StackedSize {
    double width = 0;
    double height = 0;
};
StackedSize StackedSizeOf(const PicturePlan& plan);

}  // namespace boxchart
