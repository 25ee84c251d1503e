// The ChartSections: a chart wider than one PageImage line is drawn in two
// parts, one after the other.
//
// P = min(R, 130) positions. Up to SectionWidth positions make one section
// (rows 1 to P of the PrintArray). Otherwise the first section is rows 1 to
// SectionWidth and the second the rows after it, up to P, or P - 1 when P
// is above 2 x SectionWidth. A section's position k is its row less its
// offset (0 or SectionWidth).
#pragma once

#include <vector>

namespace boxchart {

inline constexpr int kMostPositions = 130;

struct ChartSection {
    int first_row = 1;
    int last_row = 1;
    int offset = 0;

    int positions() const { return last_row - first_row + 1; }
    // The section's width in characters, which is what is printed of it.
    int Width(int box_width) const { return positions() * box_width; }
    friend bool operator==(const ChartSection&, const ChartSection&) = default;
};

// One or two sections for R rows in use.
std::vector<ChartSection> ChartSectionsFor(int rows_in_use, int section_width);

}  // namespace boxchart
