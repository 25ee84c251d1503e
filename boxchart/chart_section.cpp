// Splitting a chart into sections.
#include "boxchart/chart_section.h"

#include <algorithm>

namespace boxchart {

std::vector<ChartSection> ChartSectionsFor(int rows_in_use, int section_width) {
    const int p = std::min(rows_in_use, kMostPositions);
    if (p <= section_width)
        return {ChartSection{1, p, 0}};
    // With a section width of 20, 35 rows split into 1-20 and 21-35, but 41 rows into 1-20 and
    // 21-40.
    const int last = p > 2 * section_width ? p - 1 : p;
    return {ChartSection{1, section_width, 0},
            ChartSection{section_width + 1, last, section_width}};
}

}  // namespace boxchart
