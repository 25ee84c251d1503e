// The shapes of a chart picture, read from a window of a page image: the
// one step that the PDF, PNG and SVG writers all draw from.
//
// A box is a frame the drawing put there: ┌ with ┐ further right on its
// line, and └ and ┘ below them with only ─ and ┬ between (the sides may be
// overwritten by a text that runs out of its box). Every other line
// character becomes pieces of line from the middle of its cell to the edges
// it joins (─ left and right, ┬ left, right and down, ...), and touching
// pieces are joined into straight lines. A frame keeps only the pieces that
// leave it (the ┴ over a box, the ┬ under it). Texts are the box lines
// between the sides, the numbers written into a top edge, and any other run
// of characters that are neither blanks nor line characters.
//
// Places are in half cells from the window's top left corner: the cell of
// window line l and column c spans x = 2(c - 1) to 2c and y = 2(l - 1) to
// 2l, its middle is (2c - 1, 2l - 1).
#pragma once

#include <string>
#include <vector>

#include "boxchart/page_image.h"

namespace boxchart {

// From the middle of the ┌ cell to the middle of the ┘ cell.
struct PictureBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    friend bool operator==(const PictureBox&, const PictureBox&) = default;
};

// Horizontal (y0 == y1) or vertical (x0 == x1), x0 <= x1 and y0 <= y1.
struct PictureLine {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    friend bool operator==(const PictureLine&, const PictureLine&) = default;
};

struct PictureText {
    int line = 1;         // window line
    int column = 1;       // window column of the first character
    int length = 0;       // characters (cells)
    std::string text;     // UTF-8
    bool on_frame = false;  // stands on a box's edge, which is kept clear under it
};

struct PictureGeometry {
    int columns = 0;  // the window's size in cells
    int lines = 0;
    std::vector<PictureBox> boxes;
    std::vector<PictureLine> lines_drawn;
    std::vector<PictureText> texts;
};

// The shapes of page image lines 1 to page.line_count(), columns
// `first_column` to `first_column` + `columns` - 1 (blanks beyond the page).
PictureGeometry GeometryOf(const PageImage& page, int first_column, int columns);

}  // namespace boxchart
