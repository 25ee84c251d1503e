// A small program for trying the PC layer's keyboard and screen on a real
// terminal (and headless): a title, code page 437 box characters in a few
// colours, then one line per key read, "KEY <name> <ascii> <ext>", until the
// key q. The cursor starts shown in the normal (underline) shape; the keys h
// and v also hide and show it, b and u give it the insert (block) and the
// normal shape.
//
// Screen:
//   row 1      " KEYTEST " in bright white on blue
//   rows 3-5   a double-line frame in yellow on blue, columns 1-8
//              a single-line frame in light green on black, columns 11-18
//   row 6      "BLINK" in blinking red on light grey, columns 1-5
//   row 7      "READY"
//   row 8 on   the keys, one per line (the screen scrolls after row 24)
#include <string>

#include "console/console.h"
#include "platform/program.h"

namespace {

// Code page 437 box characters.
constexpr char kDoubleTopLeft = '\xC9';      // 201
constexpr char kDoubleHorizontal = '\xCD';   // 205
constexpr char kDoubleTopRight = '\xBB';     // 187
constexpr char kDoubleVertical = '\xBA';     // 186
constexpr char kDoubleBottomLeft = '\xC8';   // 200
constexpr char kDoubleBottomRight = '\xBC';  // 188
constexpr char kSingleTopLeft = '\xDA';      // 218
constexpr char kSingleHorizontal = '\xC4';   // 196
constexpr char kSingleTopRight = '\xBF';     // 191
constexpr char kSingleVertical = '\xB3';     // 179
constexpr char kSingleBottomLeft = '\xC0';   // 192
constexpr char kSingleBottomRight = '\xD9';  // 217

void Frame(console::Console& con, int col, char top_left, char horizontal, char top_right,
           char vertical, char bottom_left, char bottom_right, const std::string& label) {
    con.Locate(3, col);
    con.Print(std::string(1, top_left) + std::string(6, horizontal) + top_right);
    con.Locate(4, col);
    con.Print(std::string(1, vertical) + label + vertical);
    con.Locate(5, col);
    con.Print(std::string(1, bottom_left) + std::string(6, horizontal) + bottom_right);
}

}  // namespace

int main(int argc, char** argv) {
    const platform::ProgramInfo info{"sw_keytest", "1.0",
                                     "Shows the PC key code of every key pressed; q ends it."};
    return platform::RunProgram(argc, argv, info, [](platform::Pc& pc) {
        console::Console con(pc);
        con.Colour(7, 0);
        con.Clear();
        con.Colour(15, 1);
        con.Locate(1, 1);
        con.Print(" KEYTEST ");
        con.Colour(14, 1);
        Frame(con, 1, kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight, kDoubleVertical,
              kDoubleBottomLeft, kDoubleBottomRight, " 437  ");
        con.Colour(10, 0);
        Frame(con, 11, kSingleTopLeft, kSingleHorizontal, kSingleTopRight, kSingleVertical,
              kSingleBottomLeft, kSingleBottomRight, " BOX  ");
        con.Colour(4 + 16, 7);
        con.Locate(6, 1);
        con.Print("BLINK");
        con.Colour(7, 0);
        con.Locate(7, 1);
        con.PrintLine("READY");
        con.CursorShape(6, 7);
        con.ShowCursor(true);
        for (;;) {
            const platform::Key key = con.ReadKey();
            if (key.IsChar('q'))
                pc.EndProgram();
            if (key.IsChar('h') || key.IsChar('v'))
                con.ShowCursor(key.IsChar('v'));
            if (key.IsChar('b'))
                con.CursorShape(1, 7);
            if (key.IsChar('u'))
                con.CursorShape(6, 7);
            con.PrintLine("KEY " + platform::KeyName(key) + " " + std::to_string(key.ascii) + " " +
                          std::to_string(key.ext));
        }
    });
}
