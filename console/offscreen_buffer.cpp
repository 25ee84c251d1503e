// Copying composed cells to the screen.
#include "console/offscreen_buffer.h"

#include <algorithm>

namespace console {

// Clips the rectangle to the screen and copies its cells row by row, passing over transparent
// ones. With top 24 and rows 5 only rows 24 and 25 are copied; a rectangle wholly outside copies
// nothing, yet the screen is still touched.
void CopyCells(const platform::Page& source, platform::Screen& screen, const CellRect& rect) {
    const int first_row = std::max(rect.top, 1);
    const int last_row = std::min(rect.top + rect.rows - 1, platform::kRows);
    const int first_col = std::max(rect.left, 1);
    const int last_col = std::min(rect.left + rect.cols - 1, platform::kCols);
    for (int row = first_row; row <= last_row; ++row) {
        for (int col = first_col; col <= last_col; ++col) {
            const platform::Cell cell =
                source[static_cast<std::size_t>((row - 1) * platform::kCols + (col - 1))];
            if (cell == kTransparentCell)
                continue;
            screen.At(row, col) = cell;
        }
    }
    screen.Touch();
}

}  // namespace console
