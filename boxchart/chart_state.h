// The state of one chart run: from the menu's "B" to the return to the menu.
// Nothing of it survives the run except what the output wrote. Every
// attempt of the person prompt starts the layout afresh.
#pragma once

#include <string>
#include <vector>

#include "boxchart/box_layout.h"
#include "boxchart/chart_child_list.h"
#include "boxchart/chart_picture.h"
#include "boxchart/chart_section.h"
#include "boxchart/chart_settings.h"
#include "boxchart/page_image.h"
#include "boxchart/sideways_choices.h"

namespace boxchart {

// The printing route of the first section, which the second takes again.
// The screen and long lines have the regular route from the start.
enum class PrintRoute {
    NotChosen,  // the print prompt asks
    Regular,    // by pages, or long lines; landscape too
    Sideways,
};

// How the run's output goes. The output device itself is the program's
// (SwBox), since the menu closes it after the run.
struct ChartOutput {
    std::string line_end = "\r\n";  // PrinterLineEnd; CR alone for the screen
    PrintRoute print_route = PrintRoute::NotChosen;
    std::string graphic_answer;  // empty until asked, then "Y" or "N"
    int strip_width = 0;         // PageImage columns per printed page
    SidewaysChoices sideways;    // made for the first section
    ChartPictureRequest picture;  // a picture's sections as they are drawn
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
    bool LastSectionDrawn() const { return drawn_section + 1 >= static_cast<int>(sections.size()); }

    ChartOutput output;
};

}  // namespace boxchart
