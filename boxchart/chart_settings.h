// The questions of a chart run and what follows from them.
//
//   BoxType        1 (name, dates line, spouses) or 2 (with places)
//   BoxWidth       even, 18 to 60
//   upper case     descendants in capitals, spouses in mixed case
//   spouse numbers which marriage produced which children
//   code numbers   each box shows its person number
//   generations G  2 to 6
//
// Derived: SectionWidth = min(65, 1950 div BoxWidth) positions per
// section, PositionLimit = min(131, 2 x SectionWidth + 1), and the page
// widths of the three printer sizes (whole boxes only).
#pragma once

#include "boxchart/swbox.h"

namespace boxchart {

inline constexpr int kPageLineWidth = 1950;

struct ChartSettings {
    int BoxType = 1;
    int BoxWidth = 30;
    bool upper_case = true;
    bool spouse_numbers = false;
    bool code_numbers = false;
    int generations = 6;  // G

    int SectionWidth = 65;
    int PositionLimit = 131;

    // Page widths by size: BoxWidth x (80, 132 or 210 div BoxWidth).
    int normal_width = 60;
    int compressed_width = 120;
    int wide_width = 210;
};

// The answers as the dialogue reads them: a box type other than 1 or 2 is
// 1; a width below 18 is 30, above 60 is 60, an odd one is lowered by one;
// generations below 2 or above 6 are 6.
int BoxTypeFromAnswer(long value);
int BoxWidthFromAnswer(long value);
int GenerationsFromAnswer(long value);

// SectionWidth and PositionLimit from BoxWidth.
void ComputeSectionLimits(ChartSettings& settings);
// The three page widths from BoxWidth.
void ComputePageWidths(ChartSettings& settings);

// The dialogue on the screen, with the two box samples; every answer
// through the field editor.
ChartSettings AskChartSettings(SwBox& box);

}  // namespace boxchart
