// Sideways printing on a dot-matrix graphics printer (Epson-compatible
// bit-image commands): every character of the page image is drawn a
// quarter turn round from its GlyphTable cell, so that the whole chart runs
// down a continuous paper strip.
//
// Each page column becomes one print line (or two close passes). Across the
// paper the page lines run from the bottom line of the chart (line L) to the
// top one; each character takes 14 dots: the 11 of its cell and 3 of
// spacing (zeros after a text cell, the cell's last byte three times after a
// line cell, so that lines join up). A print line is
//
//   ESC letter nL nH   the bit image of D = 14 L dot columns
//   14 L bytes         the cells of lines L, L-1, ..., 1 at this column
//   ESC "3" Grfsp      the line spacing, Grfsp/216 inch
//   the line end
//
// Compressed width prints each line in two passes of four pins each, the
// odd pins first and then the even ones 1/216 inch lower, and so takes half
// the paper: ESC "3" 1 and a line end between the passes, ESC "3" Grfsp - 9
// and the line end after them. A page column that is blank from top to
// bottom sends only the line end. At the end of each section ESC "2" (back
// to 1/6 inch) and CR.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "boxchart/chart_state.h"
#include "boxchart/page_image.h"
#include "boxchart/print_channel.h"
#include "boxchart/sideways_choices.h"
#include "boxchart/swbox.h"

namespace boxchart {

// The dot count of a print line for L page lines: 14 L.
int SidewaysDotCount(int line_count);

// The two pin halves of a dot byte for the compressed passes: bits 7, 5, 3, 1
// (first pass) or bits 6, 4, 2, 0 (second pass) moved to bits 7, 6, 5, 4.
std::uint8_t FirstPassPins(std::uint8_t dots);
std::uint8_t SecondPassPins(std::uint8_t dots);

// True when page column `c` is blank on every line 1 to `line_count`.
bool BlankPageColumn(const PageImage& page, int c, int line_count);

// The bytes of page column `c` from ESC and the letter command to the last
// line end, for a column that is not blank: appended to `bytes`, or as a
// string of their own.
void AppendSidewaysColumn(std::string& bytes, const PageImage& page, int c,
                          const SidewaysChoices& choices, int grfsp, std::string_view line_end);
std::string SidewaysColumnBytes(const PageImage& page, int c, const SidewaysChoices& choices,
                                int grfsp, std::string_view line_end);

// The set-up for the first section: loads the table and asks for the width
// and, for charts of fewer than 4 generations, the letter height.
void SetUpSideways(SwBox& box, ChartState& chart);

// Prints the section that chart.page holds with the choices made.
PrintEnd PrintSideways(SwBox& box, ChartState& chart, PrintChannel& out);

}  // namespace boxchart
