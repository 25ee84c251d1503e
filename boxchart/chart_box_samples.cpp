// The sample boxes with their fixed texts.
#include "boxchart/chart_box_samples.h"

#include <string>

#include "boxchart/chart_line_chars.h"

namespace boxchart {
namespace {

// A frame of `inside` columns from row `top` to row `bottom` at `column`.
void DrawSampleFrame(console::Console& con, int top, int bottom, int column, int inside) {
    // The frame is inside + 2 columns wide, without the blank column that BoxFrameFor adds after a
    // box.
    const std::string rule(static_cast<std::size_t>(inside), line::kHorizontal);
    con.Locate(top, column);
    con.Print(std::string(1, line::kTopLeft) + rule + line::kTopRight);
    // The rows between the rules are written with blanks, which wipes what stood there, so a frame
    // has to be drawn before its texts.
    for (int row = top + 1; row < bottom; ++row) {
        con.Locate(row, column);
        con.Print(std::string(1, line::kVertical) +
                  std::string(static_cast<std::size_t>(inside), ' ') + line::kVertical);
    }
    con.Locate(bottom, column);
    con.Print(std::string(1, line::kBottomLeft) + rule + line::kBottomRight);
}

void PrintAt(console::Console& con, int row, int column, std::string_view text) {
    con.Locate(row, column);
    con.Print(text);
}

}  // namespace

void DrawBoxSamples(console::Console& con) {
    // The inside of 27 is that of a box 30 wide, the default for type 1. The borders stand at
    // columns 25 and 53, and the 25 characters of a dates line fill columns 27 to 51.
    DrawSampleFrame(con, 5, 11, 25, 27);
    PrintAt(con, 6, 27, "   Amos Wendel Harlan");
    PrintAt(con, 7, 27, "16 Apr 1891 -  7 Apr 1965");
    PrintAt(con, 8, 27, "     m. 18 Aug 1913");
    PrintAt(con, 9, 27, "      Ida Jane Orr");
    PrintAt(con, 10, 27, "22 Oct 1895 -  7 Oct 1982");
    PrintAt(con, 12, 37, "TYPE 1");

    // The inside of 55 is that of a box 58 wide, the default for type 2. Borders at 11 and 67 put
    // its middle at column 39, the same as the box above.
    DrawSampleFrame(con, 15, 23, 11, 55);
    PrintAt(con, 16, 15, "               Amos Wendel Harlan");
    PrintAt(con, 17, 15, "      b. 16 Apr 1891  Elk County, Vermont");
    PrintAt(con, 18, 15, "d. 7 Apr 1965  Fern Landing, Marsh County, Montana");
    PrintAt(con, 19, 15, "        m. 18 Aug 1913  Harwick, Vermont");
    PrintAt(con, 20, 15, "                  Ida Jane Orr");
    PrintAt(con, 21, 15, "    b. 22 Oct 1895  Harwick, Elk Co, Vermont");
    PrintAt(con, 22, 15, "d. 7 Oct 1982  Fern Landing, Marsh County, Montana");
    PrintAt(con, 24, 37, "TYPE 2");
}

}  // namespace boxchart
