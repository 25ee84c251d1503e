// The console: the screen and keyboard in the programs' own vocabulary.
// Every screen of both programs is written against this: put the cursor at a
// row and column, print text (the screen scrolls past row 24), print numbers
// in the signed-number form, move to the next print zone, clear, set colours,
// read a typed line, ask whether a key is waiting, read a key, pause, beep.
#pragma once

#include <string>
#include <string_view>

#include "console/signed_number.h"
#include "platform/pc.h"

namespace console {

class Console {
public:
    explicit Console(platform::Pc& pc) : pc_(pc) {}

    platform::Pc& pc() { return pc_; }
    platform::Screen& screen() { return pc_.screen(); }

    // Cursor at row 1-25, column 1-80.
    void Locate(int row, int col) {
        screen().Locate(row, col);
        pc_.Changed();
    }
    // Text at the cursor, no line end.
    void Print(std::string_view text);
    // Text, then a line end.
    void PrintLine(std::string_view text = {});
    void NewLine();
    // A number in the signed-number form, no line end. Inline, so that the
    // digits are made where the number is printed.
    void PrintNumber(long value) { Print(SignedNumberText(value).view()); }
    void PrintNumber(double value);
    // To the start of the next 14-column print zone (a new line after the
    // last zone).
    void NextZone();
    // Blanks the screen in the current colours, cursor to row 1, column 1.
    void Clear();
    // Foreground 0-31 (16-31 blinking), background 0-15.
    void Colour(int foreground, int background);
    void Border(int colour);
    void ShowCursor(bool visible);
    void CursorShape(int start_line, int end_line);

    // A typed line: echoed at the cursor, Backspace removes the last
    // character, Enter ends it and the cursor moves to the next line. At most
    // 255 characters; further characters beep. Other keys are ignored.
    std::string ReadLine();

    bool KeyWaiting() { return pc_.KeyWaiting(); }
    platform::Key ReadKey() { return pc_.ReadKey(); }
    // Whole seconds, ended early by a waiting key (which stays waiting).
    void Pause(int seconds) { pc_.Pause(seconds); }
    void Beep() { pc_.Beep(); }

private:
    platform::Pc& pc_;
};

}  // namespace console
