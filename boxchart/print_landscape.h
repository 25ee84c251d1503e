// Landscape printing on an HP DeskJet or LaserJet: PCL sequences turn the
// page, choose a small pitch and a line density, and the chart is then
// printed by pages in strips of 150 to 240 columns.
//
//   paper choice                 strip  sent after ESC "&l1O" and the density
//   1 regular paper, 20 pitch     180   ESC "(s20H"
//   2 regular paper, 16.66 pitch  150   ESC "(s16H"
//   3 legal paper, 20 pitch       240   ESC "(s20H", ESC "&l3A"
//   4 legal paper, 16.66 pitch    210   ESC "(s16H", ESC "&l3A"
//
// Lines per inch: ESC "&l6D", "&l7D" or "&l8D". No printer codes of the
// options, no graphic question of its own, and nothing resets the printer
// afterwards.
#pragma once

#include <string>

#include "boxchart/chart_state.h"
#include "boxchart/output_device.h"
#include "boxchart/print_channel.h"
#include "boxchart/swbox.h"

namespace boxchart {

// The paper choice of an answer: 2, 3 or 4, anything else 1.
int PaperChoiceFrom(long value);
// The strip width and the pitch sequences of a paper choice (1 to 4).
int LandscapeStripWidth(int paper_choice);
std::string LandscapePitchSequence(int paper_choice);
// The density sequence of an answer: 6 and 8 as asked, anything else 7.
std::string LinesPerInchSequence(long value);

// The set-up dialogue and its sequences, then printing by pages.
PrintEnd PrintLandscape(SwBox& box, ChartState& chart, OutputDevice& device);

}  // namespace boxchart
