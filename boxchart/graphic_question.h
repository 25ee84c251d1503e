// The graphic question: may the chart be printed with the IBM line
// characters, or must they become dashes and plus signs? It is asked once
// per run, with two sample frames of the chosen box width (graphic from
// row 8, plain below them) so that the user can compare them with what the
// printer or editor shows:
//
//   disk output ("A", "B")  "Output with IBM graphic lines?  Y or n " at row 2,
//                           at the start of the first section
//   regular printing        "  Can your printer make graphic lines with IBM
//                           graphic characters?  Y or n " below the samples
//
// An empty answer, and any answer but "N" or "n", is "Y". Rows 1 to 18 are
// blanked afterwards.
#pragma once

#include <string>
#include <string_view>

#include "boxchart/chart_state.h"
#include "console/console.h"

namespace boxchart {

// "N" for "N" or "n", otherwise "Y".
std::string GraphicAnswerFrom(std::string_view answer);

// True when the answer asks for plain characters.
bool WantsPlainCharacters(const ChartOutput& output);

// The two frame samples from row 8.
void ShowFrameSamples(console::Console& con, int box_width);

// Sets chart.output.graphic_answer.
void AskGraphicLinesForDisk(console::Console& con, ChartState& chart);
void AskGraphicLinesForPrinter(console::Console& con, ChartState& chart);

}  // namespace boxchart
