// Draws one printed sheet onto a cairo context whose units are points from
// the sheet's top left corner: white paper, the text in DejaVu Sans Mono
// (each character centred in its cell and stretched to the cell's width,
// emphasized text in the bold face), the line-drawing characters as lines
// through the middle of their cells to the cells' edges, the shades and
// blocks as fills, and each dot as a filled square of its diameter.
//
// Text is drawn as text, so a PDF made with it can be searched; the cells
// of line-drawing, shade and block characters carry a blank there.
#pragma once

#include <cairo.h>

#include "platform/printer/printed_page.h"

namespace platform {

void PaintPage(cairo_t* cr, const PrintedPage& page);

}  // namespace platform
