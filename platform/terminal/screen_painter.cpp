// Drawing the PC screen on a terminal: changed cells only.
#include "platform/terminal/screen_painter.h"

#include <array>

#include "platform/cp437.h"

namespace platform::terminal {
namespace {

// Terminal colour number of each PC colour 0-7.
constexpr std::array<int, 8> kTerminalColour{0, 4, 2, 6, 1, 5, 3, 7};

// The values index both sequence tables below, so their order must match; neither equals -1, which
// cursor_shape_ uses for none sent.
enum CursorShape { kUnderline = 0, kBlock = 1 };

// DECSCUSR steady underline / steady block; the Linux console's own
// sequence (underline, full block).
constexpr const char* kShapeSequence[2] = {"\x1b[4 q", "\x1b[2 q"};
constexpr const char* kShapeSequenceLinux[2] = {"\x1b[?2c", "\x1b[?6c"};

void AppendNumber(int n, std::string& out) {
    out += std::to_string(n);
}

}  // namespace

// The leading 0 resets everything, so each sequence stands alone and no bold, reverse or blink
// carries over from the previous attribute. In colour, 0x1e has foreground 14 and background 1: 90
// + 3 and 40 + 4 give ESC [0;93;44m.
std::string ScreenPainter::AttributeSgr(std::uint8_t attr, bool monochrome) {
    const int foreground = attr & 0x0f;
    const int background = (attr >> 4) & 0x07;
    const bool blink = (attr & 0x80) != 0;
    std::string sgr = "\x1b[0";
    if (monochrome) {
        if ((attr & 0x77) == 0x00) {
            sgr += ";8";  // black on black (dark grey included) shows nothing
        } else {
            // The mask 0x77 ignores the bright and blink bits, so 0x78 is reversed and also bold.
            // 0x71 fails this test and is underlined instead.
            if ((attr & 0x77) == 0x70) {
                sgr += ";7";
            } else if ((attr & 0x07) == 0x01) {
                sgr += ";4";
            }
            if ((foreground & 0x08) != 0)
                sgr += ";1";
        }
    } else {
        sgr += ';';
        AppendNumber((foreground & 0x08 ? 90 : 30) + kTerminalColour[foreground & 0x07], sgr);
        sgr += ';';
        AppendNumber(40 + kTerminalColour[background], sgr);
    }
    if (blink)
        sgr += ";5";
    sgr += 'm';
    return sgr;
}

void ScreenPainter::MoveTo(int row, int col, std::string& out) {
    // Rows count from 1, so at_row_ = 0 never matches and forces an absolute move.
    if (row == at_row_ && col == at_col_)
        return;
    out += "\x1b[";
    AppendNumber(row, out);
    out += ';';
    AppendNumber(col, out);
    out += 'H';
    at_row_ = row;
    at_col_ = col;
}

void ScreenPainter::SetCursorShown(bool shown, std::string& out) {
    if (cursor_shown_ == (shown ? 1 : 0))
        return;
    out += shown ? "\x1b[?25h" : "\x1b[?25l";
    cursor_shown_ = shown ? 1 : 0;
}

void ScreenPainter::Paint(const Screen& screen, std::string& out) {
    const Page& page = screen.page();
    const bool full = !valid_;
    if (full) {
        SetCursorShown(false, out);
        out += "\x1b[0m\x1b[2J";
        attr_ = -1;  // the terminal's default colours are not a PC attribute
        at_row_ = 0;
    }
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            const std::size_t i = static_cast<std::size_t>((row - 1) * kCols + (col - 1));
            const Cell cell = page[i];
            // After Invalidate shown_ no longer describes the terminal, so a full frame skips the
            // comparison.
            if (!full && cell == shown_[i])
                continue;
            // Called for each changed cell, but writes only while the cursor is not known to be
            // hidden; a frame without changes never hides it.
            SetCursorShown(false, out);
            MoveTo(row, col, out);
            if (cell.attr != attr_) {
                out += AttributeSgr(cell.attr, options_.monochrome);
                attr_ = cell.attr;
            }
            out.append(Cp437GlyphUtf8(cell.ch));
            shown_[i] = cell;
            // Wrapping is off: after column 80 the cursor stays on it.
            at_col_ = col < kCols ? col + 1 : kCols;
            // Forgetting the row makes the next cell drawn send its own move, since the cursor
            // does not advance to the next line.
            if (col == kCols)
                at_row_ = 0;
        }
    }
    valid_ = true;

    if (screen.cursor_visible()) {
        const int shape = screen.cursor_start() > 3 ? kUnderline : kBlock;
        // A hidden cursor leaves the shape unsent until a frame shows it again.
        if (shape != cursor_shape_) {
            out += (options_.linux_console ? kShapeSequenceLinux : kShapeSequence)[shape];
            cursor_shape_ = shape;
        }
        // The move comes before showing, or the cursor would appear briefly beside the last cell
        // drawn.
        MoveTo(screen.row(), screen.col(), out);
        SetCursorShown(true, out);
    } else {
        // Still needed when no cell changed, as the loop then hid nothing.
        SetCursorShown(false, out);
    }
}

}  // namespace platform::terminal
