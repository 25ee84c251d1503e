// The off-screen buffer: one screen's worth of cells in which a screen is
// composed before it is revealed. A cell holding character 0 with attribute 0
// is transparent: copying the buffer to the screen leaves the screen cell
// under it as it was. A fresh buffer is transparent everywhere.
#pragma once

#include "platform/screen.h"

namespace console {

inline constexpr platform::Cell kTransparentCell{0, 0};

class OffscreenBuffer {
public:
    OffscreenBuffer() { Clear(); }

    // Rows and columns are 1-based, as on the screen.
    platform::Cell& At(int row, int col) { return cells_[Index(row, col)]; }
    const platform::Cell& At(int row, int col) const { return cells_[Index(row, col)]; }
    platform::Page& cells() { return cells_; }
    const platform::Page& cells() const { return cells_; }

    // Every cell transparent again.
    void Clear() { cells_.fill(kTransparentCell); }

private:
    static std::size_t Index(int row, int col) {
        return static_cast<std::size_t>((row - 1) * platform::kCols + (col - 1));
    }
    platform::Page cells_;
};

// A block of screen cells: rows top to top + rows - 1, columns left to
// left + cols - 1.
struct CellRect {
    int top = 1;
    int left = 1;
    int rows = platform::kRows;
    int cols = platform::kCols;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// Copies the cells of `source` inside `rect` to the same places of
// `screen`, leaving the screen cell under every transparent cell unchanged.
// Cells outside the screen are skipped.
void CopyCells(const platform::Page& source, platform::Screen& screen, const CellRect& rect);

}  // namespace console
