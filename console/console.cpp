// The console facade over the PC's screen and keyboard.
#include "console/console.h"

namespace console {

void Console::Print(std::string_view text) {
    screen().Write(text);
    pc_.Changed();
}

void Console::PrintLine(std::string_view text) {
    screen().Write(text);
    screen().NewLine();
    pc_.Changed();
}

void Console::NewLine() {
    screen().NewLine();
    pc_.Changed();
}

void Console::PrintNumber(double value) { Print(SignedNumber(value)); }

void Console::NextZone() {
    screen().NextZone();
    pc_.Changed();
}

void Console::Clear() {
    screen().Clear();
    pc_.Changed();
}

void Console::Colour(int foreground, int background) { screen().SetColours(foreground, background); }

void Console::Border(int colour) { screen().SetBorder(colour); }

void Console::ShowCursor(bool visible) { screen().SetCursorVisible(visible); }

void Console::CursorShape(int start_line, int end_line) { screen().SetCursorShape(start_line, end_line); }

// Reads keys until Enter and returns the line without it, echoing each character as it is taken.
// The cursor is shown meanwhile and put back at the end to the state it was found in.
std::string Console::ReadLine() {
    constexpr std::size_t kLongest = 255;
    platform::Screen& s = screen();
    const bool was_visible = s.cursor_visible();
    s.SetCursorVisible(true);
    std::string line;
    for (;;) {
        const platform::Key key = pc_.ReadKey();
        if (key.IsExtended()) continue;
        if (key.ascii == platform::kEnter) break;
        if (key.ascii == platform::kBackspace || key.ascii == 127) {
            // With nothing typed there is nothing to take back, so a prompt before the input stays
            // whole.
            if (line.empty()) continue;
            line.pop_back();
            // Step back over the last echoed character, across a row end too.
            int row = s.row();
            int col = s.col();
            // While a wrap is pending the cursor has not yet left the last character's cell, so
            // that cell is blanked without a step. Otherwise the step is one column left, or from
            // column 1 of row 5 to the last column of row 4.
            if (!s.wrap_pending()) {
                if (col > 1) {
                    --col;
                } else if (row > 1) {
                    --row;
                    col = platform::kCols;
                }
            }
            s.Put(row, col, ' ', s.attribute());
            s.Locate(row, col);
            pc_.Changed();
            continue;
        }
        // Enter and Backspace are codes below 32 as well, so they have to be tested before this
        // line drops the other control codes.
        if (key.ascii < 32) continue;
        // At 255 characters a further one is neither stored nor echoed; Backspace and Enter still
        // work, being handled above.
        if (line.size() >= kLongest) {
            pc_.Beep();
            continue;
        }
        line.push_back(static_cast<char>(key.ascii));
        Print(std::string_view(line).substr(line.size() - 1));
    }
    s.NewLine();
    s.SetCursorVisible(was_visible);
    pc_.Changed();
    return line;
}

}  // namespace console
