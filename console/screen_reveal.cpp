// Revealing a composed screen from the centre or from the top.
#include "console/screen_reveal.h"

#include <algorithm>

namespace console {

std::vector<CellRect> RevealRectangles() {
    std::vector<CellRect> steps;
    CellRect rect{12, 40, 2, 2};
    for (;;) {
        steps.push_back(rect);
        if (!(rect.top > 2 && rect.left > 4))
            break;
        rect.top -= 1;
        rect.left -= 4;
        rect.rows = std::min(rect.rows + 2, platform::kRows);
        rect.cols = std::min(rect.cols + 8, platform::kCols);
    }
    return steps;
}

void RevealFromCentre(Console& con, const OffscreenBuffer& buffer) {
    platform::Screen& screen = con.screen();
    for (const CellRect& rect : RevealRectangles()) {
        CopyCells(buffer.cells(), screen, rect);
        con.pc().Delay(kRevealStepMs);
    }
    CopyCells(buffer.cells(), screen, CellRect{});
    con.pc().Changed();
}

void SlideInFromTop(Console& con, const platform::Page& source) {
    platform::Screen& screen = con.screen();
    platform::Page& page = screen.page();
    constexpr int kRowCells = platform::kCols;
    for (int step = 0; step < platform::kRows; ++step) {
        // The whole screen one row down; the bottom row drops off.
        std::copy_backward(page.begin(), page.end() - kRowCells, page.end());
        // Row 1 takes the next source row from the bottom (25 first, 1 last).
        const int source_row = platform::kRows - step;
        for (int col = 1; col <= platform::kCols; ++col) {
            const platform::Cell cell =
                source[static_cast<std::size_t>((source_row - 1) * kRowCells + (col - 1))];
            if (cell == kTransparentCell)
                continue;
            screen.At(1, col) = cell;
        }
        screen.Touch();
        con.pc().Delay(kSlideStepMs);
    }
    con.pc().Changed();
}

}  // namespace console
