// The text screen model and its teletype writing.
#include "platform/screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace platform {

std::uint8_t MakeAttribute(int foreground, int background) {
    int attr = ((background & 7) << 4) | (foreground & 15);
    // A blinking foreground (16-31) and a bright background (8-15) both set
    // the top bit, as the adapter has only one bit for the two.
    if ((foreground & 16) != 0 || (background & 8) != 0) attr |= 0x80;
    return static_cast<std::uint8_t>(attr);
}

Screen::Screen() {
    page_.fill(Cell{});
    hidden_.fill(Cell{});
}

void Screen::Put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (row < 1 || row > kRows || col < 1 || col > kCols) return;
    At(row, col) = Cell{ch, attr};
    ++generation_;
}

void Screen::PutText(int row, int col, std::string_view text, std::uint8_t attr) {
    if (row < 1 || row > kRows) return;
    for (char c : text) {
        if (col > kCols) break;
        if (col >= 1) At(row, col) = Cell{static_cast<std::uint8_t>(c), attr};
        ++col;
    }
    ++generation_;
}

void Screen::Locate(int row, int col) {
    row_ = std::clamp(row, 1, kRows);
    col_ = std::clamp(col, 1, kCols);
    wrap_pending_ = false;
    ++generation_;
}

void Screen::SetCursorVisible(bool visible) {
    cursor_visible_ = visible;
    ++generation_;
}

void Screen::SetCursorShape(int start_line, int end_line) {
    cursor_start_ = start_line;
    cursor_end_ = end_line;
    ++generation_;
}

void Screen::SetColours(int foreground, int background) {
    foreground_ = foreground;
    background_ = background;
}

void Screen::SetBorder(int colour) {
    border_ = colour;
    ++generation_;
}

void Screen::PendingWrap() {
    if (!wrap_pending_) return;
    wrap_pending_ = false;
    NewLine();
}

void Screen::Write(std::string_view text) {
    const std::uint8_t attr = attribute();
    for (char c : text) {
        PendingWrap();
        At(row_, col_) = Cell{static_cast<std::uint8_t>(c), attr};
        if (col_ == kCols) {
            wrap_pending_ = true;
        } else {
            ++col_;
        }
    }
    ++generation_;
}

void Screen::NewLine() {
    wrap_pending_ = false;
    col_ = 1;
    if (row_ == kRows) {
        // Row 25 lies outside the scrolling area.
    } else if (row_ == kRows - 1) {
        ScrollUp();
    } else {
        ++row_;
    }
    ++generation_;
}

void Screen::NextZone() {
    if (wrap_pending_) {
        PendingWrap();
        return;
    }
    const int next = ((col_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    if (next > kCols) {  // no zone left on this row
        NewLine();
    } else {
        // The skipped cells are written as blanks, as PRINT does.
        Write(std::string(static_cast<std::size_t>(next - col_), ' '));
    }
}

void Screen::Clear() {
    const Cell blank{' ', attribute()};
    page_.fill(blank);
    row_ = 1;
    col_ = 1;
    wrap_pending_ = false;
    ++generation_;
}

void Screen::ScrollUp() {
    if (scroll_listener_) scroll_listener_(&page_[0]);
    std::copy(page_.begin() + kCols, page_.begin() + (kRows - 1) * kCols, page_.begin());
    const Cell blank{' ', attribute()};
    std::fill(page_.begin() + (kRows - 2) * kCols, page_.begin() + (kRows - 1) * kCols, blank);
    ++generation_;
}

std::string Screen::RowBytes(int row) const {
    std::string bytes(kCols, ' ');
    for (int col = 1; col <= kCols; ++col) bytes[static_cast<std::size_t>(col - 1)] = static_cast<char>(At(row, col).ch);
    return bytes;
}

std::string CellsToText(const Cell* cells, int count) {
    int end = count;
    while (end > 0 && (cells[end - 1].ch == ' ' || cells[end - 1].ch == 0)) --end;
    std::string out;
    for (int i = 0; i < end; ++i) AppendUtf8(Cp437ToUnicode(cells[i].ch), out);
    return out;
}

std::string Screen::RowText(int row) const { return CellsToText(&page_[static_cast<std::size_t>(Index(row, 1))], kCols); }

std::string Screen::Text() const {
    std::string out;
    for (int row = 1; row <= kRows; ++row) {
        if (row > 1) out.push_back('\n');
        out += RowText(row);
    }
    return out;
}

}  // namespace platform
