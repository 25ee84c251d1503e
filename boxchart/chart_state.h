// The state of one chart run: from the menu's "B" to the return to the menu.
// Nothing of it survives the run except what the output wrote. Every
// attempt of the person prompt starts the layout afresh.
#pragma once

#include <string>
#include <vector>

#include "boxchart/box_layout.h"
#include "boxchart/chart_child_list.h"
#include "boxchart/chart_section.h"
#include "boxchart/chart_settings.h"
#include "boxchart/page_image.h"
#include "boxchart/sideways_choices.h"

namespace boxchart {

// How the run's output goes. The OutputChannel itself is the program's
// (SwBox), since the menu closes it after the run.
struct ChartOutput {
    std::string line_end = "\r\n";  // PrinterLineEnd; CR alone for the screen
    bool screen_output = false;     // OutputMode "D" or "B"
    int print_route = 0;            // 0 not chosen, 1 regular, 2 sideways
    std::string graphic_answer;     // empty until asked, then "Y" or "N"
    int strip_width = 0;            // PageImage columns per printed page
    SidewaysChoices sideways;       // made for the first section
};

struct ChartState {
    int person_count = 0;  // N, taken when the run starts
    int RootPerson = 0;
    ChartSettings settings;
    ChildList children;
    LayoutState layout;
    bool loading_complete = false;  // the walk ended without a full grid

    std::vector<ChartSection> sections;
    int drawn_section = 0;  // the section the page holds: 0 first, 1 second
    PageImage page;

    ChartOutput output;
};

}  // namespace boxchart
