// The frame of a box of width w (h = w div 2), built once per run:
//
//   top     ┌, h - 2 x ─, ┴, h - 2 x ─, ┐, a blank
//   side    │, w - 3 blanks, │, a blank
//   bottom  └, w - 3 x ─, ┘, a blank
//
// Every line is w characters: the inside is w - 3 wide and one blank column
// follows each box. The ┴ stands at the box's middle column.
#pragma once

#include <string>

namespace boxchart {

struct BoxFrame {
    std::string top;
    std::string side;
    std::string bottom;
};

BoxFrame BoxFrameFor(int box_width);

}  // namespace boxchart
