// The PC text screen: 80 x 25 cells of a code page 437 character and an
// attribute byte, a cursor, the current colours, the border colour and the
// display's second (hidden) text page.
//
// An attribute is background x 16 + foreground. A foreground of 16-31 is
// the colour (value - 16) blinking, which sets the attribute's top bit.
//
// Teletype writing, as the programs' PRINT does it: text goes at the cursor
// in the current colours; writing past column 80 wraps to the next row;
// passing the end of row 24 scrolls rows 1-24 up by one (row 25 stays; a line
// end on row 25 returns to its column 1 without scrolling). A wrap is
// deferred: after column 80 is written the cursor waits there, and the next
// character (or a line end) moves it to the next row, so a line of exactly 80
// characters followed by a line end takes one row, not two.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/fill_cells.h"
#include "platform/screen_cell.h"

namespace platform {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr int kZoneWidth = 14;

using Page = std::array<Cell, kRows * kCols>;

// Attribute byte from the programs' colour numbers (foreground 0-31,
// background 0-15).
std::uint8_t MakeAttribute(int foreground, int background);

class Screen {
public:
    Screen();

    // --- cells (rows and columns are 1-based) ---
    Cell& At(int row, int col) { return page_[Index(row, col)]; }
    const Cell& At(int row, int col) const { return page_[Index(row, col)]; }
    // The page with its rows in order, row 1 first. A reference taken here
    // holds only until the screen next scrolls.
    Page& page() {
        Unroll();
        return page_;
    }
    const Page& page() const {
        Unroll();
        return page_;
    }
    Page& hidden_page() { return hidden_; }
    const Page& hidden_page() const { return hidden_; }
    void Put(int row, int col, std::uint8_t ch, std::uint8_t attr);
    // Writes text at a place in the given attribute, without moving the cursor
    // and without wrapping (cut at column 80).
    void PutText(int row, int col, std::string_view text, std::uint8_t attr);

    // --- cursor ---
    int row() const { return row_; }
    int col() const { return col_; }
    // Column 80 was just written; the next character goes to the next row.
    bool wrap_pending() const { return wrap_pending_; }
    void Locate(int row, int col) {
        row_ = std::clamp(row, 1, kRows);
        col_ = std::clamp(col, 1, kCols);
        wrap_pending_ = false;
        ++generation_;
    }
    bool cursor_visible() const { return cursor_visible_; }
    void SetCursorVisible(bool visible);
    int cursor_start() const { return cursor_start_; }
    int cursor_end() const { return cursor_end_; }
    void SetCursorShape(int start_line, int end_line);

    // --- colours ---
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    int border() const { return border_; }
    void SetColours(int foreground, int background);
    void SetBorder(int colour);
    std::uint8_t attribute() const { return attr_; }

    // --- teletype ---
    // Code page 437 bytes; no line ends.
    void Write(std::string_view text) {
        // The usual write ends before column 80 with no wrap waiting: its
        // cells are filled and the cursor moves on, with no row to change.
        if (!wrap_pending_ && text.size() <= static_cast<std::size_t>(kCols - col_)) {
            FillCells(&At(row_, col_), text.data(), text.size(), attr_);
            col_ += static_cast<int>(text.size());
            ++generation_;
            return;
        }
        WriteAcrossRows(text);
    }
    void NewLine();
    void NextZone();  // to the next 14-column print zone, or the next row
    void Clear();     // blanks in the current colours, cursor to row 1, column 1
    void ScrollUp();  // rows 1-24 up by one, row 24 blanked

    // Called with each row that scrolls off the top (80 cells).
    void SetScrollListener(std::function<void(const Cell* row)> listener) {
        scroll_listener_ = std::move(listener);
    }

    // Grows by one at every change of cells, cursor or colours; a display
    // back end skips its comparison when nothing changed.
    std::uint64_t generation() const { return generation_; }
    void Touch() { ++generation_; }

    // --- snapshots for tests and transcripts ---
    // A row's characters as code page 437 bytes (80 of them).
    std::string RowBytes(int row) const;
    // A row as UTF-8 with trailing blanks removed.
    std::string RowText(int row) const;
    // The last row that holds anything but blanks; 0 when the screen is
    // blank. The final messages of a run are the rows down to it.
    int LastTextRow() const;
    // The whole screen as 25 UTF-8 lines joined by "\n", trailing blanks
    // removed from each line.
    std::string Text() const;

private:
    // Rows 1-24 are kept as a ring, so that a scroll moves no row: row r
    // lies in slot (top_ + r - 1) mod 24, and row 25, which never scrolls,
    // in the last slot. page() turns the ring back to row order.
    static constexpr int kRingRows = kRows - 1;
    int Slot(int row) const {
        if (row > kRingRows)
            return row - 1;
        const int slot = top_ + row - 1;
        return slot >= kRingRows ? slot - kRingRows : slot;
    }
    int Index(int row, int col) const { return Slot(row) * kCols + (col - 1); }
    void Unroll() const;
    void PendingWrap();
    // A write that reaches column 80 or waits for a wrap: a row's worth at a
    // time, wrapping and scrolling as it goes.
    void WriteAcrossRows(std::string_view text);

    mutable Page page_{};
    mutable int top_ = 0;  // the slot of row 1
    Page hidden_{};
    int row_ = 1;
    int col_ = 1;
    bool wrap_pending_ = false;
    bool cursor_visible_ = false;
    int cursor_start_ = 6;
    int cursor_end_ = 7;
    int foreground_ = 7;
    int background_ = 0;
    std::uint8_t attr_ = 0x07;  // the attribute of the current colours
    int border_ = 0;
    std::uint64_t generation_ = 0;
    std::function<void(const Cell* row)> scroll_listener_;
};

// Text of 80 cells as UTF-8, trailing blanks removed.
std::string CellsToText(const Cell* cells, int count);
// The same, appended to `out`.
void AppendCellsText(const Cell* cells, int count, std::string& out);
// The most bytes of UTF-8 that one cell's character takes.
inline constexpr std::size_t kCellTextMost = 3;
// The same text written from `out` on, which has room for kCellTextMost
// bytes a cell; returns the end of what was written. A row gathered in a
// buffer of its own is written straight into it this way.
char* PutCellsText(const Cell* cells, int count, char* out);

}  // namespace platform
