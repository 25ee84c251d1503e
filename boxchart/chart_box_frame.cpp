// Building the box frame.
#include "boxchart/chart_box_frame.h"

#include "boxchart/chart_line_chars.h"

namespace boxchart {

BoxFrame BoxFrameFor(int box_width) {
    const auto w = static_cast<std::size_t>(box_width);
    // An even w is needed: with w = 18, h is 9 and each half is 7, so the top is 1 + 7 + 1 + 7 + 1
    // + 1 = 18; w = 19 would also give 18.
    const std::size_t h = w / 2;
    BoxFrame frame;
    const std::string half(h - 2, line::kHorizontal);
    frame.top = std::string(1, line::kTopLeft) + half + line::kTeeUp + half + line::kTopRight + ' ';
    frame.side = std::string(1, line::kVertical) + std::string(w - 3, ' ') + line::kVertical + ' ';
    frame.bottom = std::string(1, line::kBottomLeft) + std::string(w - 3, line::kHorizontal) +
                   line::kBottomRight + ' ';
    return frame;
}

}  // namespace boxchart
