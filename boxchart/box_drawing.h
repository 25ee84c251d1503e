// Drawing a ChartSection into the PageImage.
//
// Pass A draws one box per placed person, generation band by band (band g
// starts at page line 10(g - 1) + 1), right to left: the frame, the name,
// the dates (box type 1: one dates line; type 2: birth and death lines with
// their places), the spouses with their marriage lines, and the short lines
// above and below the box at its middle column. Pass B then turns the
// junctions of each bar column of the PrintArray a quarter turn into the
// connector line between the generations.
//
// Position k of a section occupies columns BoxWidth (k - 1) + 1 to
// BoxWidth k; its middle column is BoxWidth k - BoxWidth div 2.
#pragma once

#include <string>

#include "boxchart/chart_state.h"
#include "console/console.h"
#include "database/database_files.h"

namespace boxchart {

// The middle column of position k.
int MiddleColumn(int box_width, int k);

// What pass B writes for a grid character at a bar column ("?" for a
// character it does not know).
std::string ConnectorText(char grid_char, int box_width);

// Draws section `index` (0 or 1) of `chart.sections` into `chart.page`,
// reading persons, marriages and places again, with the progress texts on
// the screen.
void DrawSection(console::Console& con, const database::Database& db, ChartState& chart, int index);

}  // namespace boxchart
