// The chart as a picture: a PDF, SVG or PNG file drawn from the finished
// page images of a chart's sections, so that the picture shows what the
// screen viewer and the disk text show.
//
//   Pages   each section cut into vertical strips of `strip_width` page
//           image columns, as the pages route cuts it, one strip to a sheet
//           of `paper`, the strips from left to right, the sections in turn
//   Poster  one page per section, as wide as the section's long lines,
//           scaled down when needed to stay within 200 inches a side (the
//           PDF page limit) and, for PNG, 32,000 pixels a side
//
// Boxes are rectangles and the joining lines are lines (vectors in PDF and
// SVG); each text stands where the page image puts it, in DejaVu Sans Mono,
// turned from code page 437 into Unicode. Above the first page stands a
// title line with the root person and the date. An SVG or PNG holds every
// page in one image, the pages one below the other.
//
// The file is replaced whole: the picture goes to a scratch file beside it
// that is then renamed over it, so a failure leaves the old file as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boxchart/page_image.h"
#include "platform/clock.h"
#include "platform/host_io.h"
#include "platform/printer/paper.h"
#include "platform/result.h"

namespace boxchart {

enum class PictureFormat { Pdf, Svg, Png };

// The format a file name asks for by its ending: .PDF, .SVG or .PNG in any
// letter case, trailing blanks ignored. Any other name is no picture.
std::optional<PictureFormat> PictureFormatOf(std::string_view file_name);

enum class PictureLayout { Pages, Poster };

// One drawn section: its page image as the drawing left it (its line count
// of lines) and its width in characters (positions times the box width).
struct PictureSection {
    PageImage page;
    int width = 0;
};

// What one chart is drawn from.
struct ChartPictureRequest {
    PictureFormat format = PictureFormat::Pdf;
    PictureLayout layout = PictureLayout::Poster;
    std::vector<PictureSection> sections;  // one or two, in order
    // Pages: the page image columns of one sheet; the pages route's strip
    // width (ChartSettings::normal_width for the menu's disk route).
    int strip_width = 80;
    // The title: the root person's Name field as stored (code page 437,
    // trailing blanks allowed), the record number and the day of the chart.
    std::string root_name;
    int root_number = 0;
    platform::Date date;
    platform::PaperSize paper = platform::kLetter;
};

// The title line, in UTF-8: "Descendants of Victoria Hanover (12), 25 Dec 2026".
std::string ChartPictureTitle(const ChartPictureRequest& request);

// How many sheets the Pages layout gives a section of `width` characters:
// strips of `strip_width` from column 1 until the width is covered, as the
// pages route prints them.
int StripCount(int width, int strip_width);

// The picture's bytes.
platform::Result<std::string> RenderChartPicture(const ChartPictureRequest& request);

// Renders the picture and replaces the host file `host_path` with it
// through a scratch file beside it (the name with ".$$$" added) and a
// rename.
platform::Status WriteChartPicture(const ChartPictureRequest& request, platform::HostIo& io,
                                   const std::string& host_path);

}  // namespace boxchart
