// The PC screen drawn on a terminal by comparison with what it shows.
//
// The painter keeps a copy of the last frame it sent. A new frame writes only
// the cells that differ, each preceded by a cursor move when the terminal's
// cursor is not already there, and a colour change (SGR) only when the
// attribute differs from the one last set. While cells are drawn the cursor
// is hidden; afterwards it goes to the PC cursor's place, shown or hidden,
// in its shape: an underline for the normal shape (start line above 3), a
// block for the insert shape (start line 3 or less).
//
// Colours: an attribute is background x 16 + foreground, bit 7 blinking.
// The PC's colour order (black, blue, green, cyan, red, magenta, brown, light
// grey, then the bright ones) differs from the terminal's (black, red, green,
// yellow, blue, magenta, cyan, white): PC blue (1) is terminal colour 4.
// Bright foregrounds use SGR 90-97, backgrounds 40-47, blinking SGR 5. A
// monochrome display shows the attributes of the PC's monochrome adapter:
// reverse for black on light grey, underline for foreground 1, bold for the
// bright bit, invisible for black on black (the bright bit included).
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace platform::terminal {

struct PainterOptions {
    bool monochrome = false;     // NO_COLOR: no colours, the monochrome attributes
    bool linux_console = false;  // the Linux console's cursor-shape sequence
};

class ScreenPainter {
public:
    explicit ScreenPainter(PainterOptions options = {}) : options_(options) {}

    // What the terminal shows is unknown (the first frame, after a resize or
    // a notice): the next frame clears the terminal and draws every cell.
    void Invalidate() { valid_ = false; }
    // The terminal's cursor was left to someone else (the shell, while the
    // program was stopped): the next frame sends its visibility and shape
    // afresh.
    void ForgetCursor() {
        cursor_shown_ = -1;
        cursor_shape_ = -1;
    }

    // Appends to `out` the bytes that make the terminal show `screen`;
    // nothing when it shows it already.
    void Paint(const Screen& screen, std::string& out);

    // The SGR sequence of an attribute.
    static std::string AttributeSgr(std::uint8_t attr, bool monochrome);

private:
    void MoveTo(int row, int col, std::string& out);
    void SetCursorShown(bool shown, std::string& out);

    PainterOptions options_;
    Page shown_{};
    bool valid_ = false;
    int attr_ = -1;   // attribute last set on the terminal, -1 unknown
    int at_row_ = 0;  // where the terminal's cursor is, 0 unknown
    int at_col_ = 0;
    int cursor_shown_ = -1;  // 1 shown, 0 hidden, -1 unknown
    int cursor_shape_ = -1;  // the last shape sent, -1 none yet
};

}  // namespace platform::terminal
