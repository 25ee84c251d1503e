// The viewer's window, keys and status line.
#include "boxchart/screen_viewer.h"

#include <algorithm>

#include "boxchart/box_drawing.h"
#include "console/screen_reveal.h"
#include "database/fixed_text.h"

namespace boxchart {
namespace {

// Moves an 80-column window over the drawn page and answers keys until the user leaves.
// RunScreenViewer builds a ScreenViewer for the section on the page, and Run loops until a key
// ends it or asks for a section, which is drawn before the next viewer starts. The window's place
// is x_, t_ and u_, which key handling changes before it draws. Moves to the side repaint the
// window, while a move down prints lines at the bottom so that the screen scrolls.
constexpr int kWindowRows = 23;
constexpr int kWindowLines = 27;  // u = t + 26
constexpr int kScrollLines = 20;
constexpr int kStatusRow = 25;

enum class ViewerEnd { RunEnds, FirstSection, SecondSection };

class ScreenViewer {
public:
    ScreenViewer(SwBox& box, ChartState& chart)
        : box_(box),
          con_(box.con),
          chart_(chart),
          page_(chart.page),
          w_(chart.settings.BoxWidth),
          W_(chart.sections.at(static_cast<std::size_t>(chart.drawn_section)).Width(w_)),
          two_sections_(chart.sections.size() > 1) {}

    ViewerEnd Run();

private:
    // With box type 1, four of a full window's 27 lines drop out and 23 fill the rows. t_ starts
    // at 1 or 21 and moves by 20, so the offsets meet the same kinds of line each time: 8, 10, 18,
    // 20, then 28, 30, 38, 40.
    bool Hidden(int line) const {
        return chart_.settings.BoxType == 1 &&
               (line == t_ + 7 || line == t_ + 9 || line == t_ + 17 || line == t_ + 19);
    }
    // The page lines of the window, top to bottom, as they go on the rows.
    template <class Row>
    void ForEachShownLine(Row&& row) {
        // Clipped here because the start and Up set u_ without regard to the page's length.
        u_ = std::min(u_, page_.line_count());
        int screen_row = 0;
        for (int line = t_; line <= u_ && screen_row < kWindowRows; ++line) {
            if (!Hidden(line))
                row(++screen_row, line);
        }
    }
    std::string WindowText(int line) const { return page_.Columns(line, x_, 80); }
    void DrawWindow();
    void DrawWindowOnHiddenPage();
    void DrawStatusLine();
    void Redraw() {
        con_.Clear();
        DrawWindow();
        DrawStatusLine();
    }
    void ScrollDown();

    SwBox& box_;
    console::Console& con_;
    ChartState& chart_;
    const PageImage& page_;
    // Must stay declared above W_, whose initialiser uses it: members are initialised in
    // declaration order.
    const int w_;
    const int W_;
    const bool two_sections_;
    int x_ = 1;
    int t_ = 1;
    int u_ = kWindowLines;
    bool hint_ = false;
};

ViewerEnd ScreenViewer::Run() {
    // Starting: lower down when the top of the window would be empty.
    bool top_blank = true;
    for (int line = 1; line <= kWindowRows && top_blank; ++line)
        top_blank = database::IsBlank(page_.Columns(line, 1, 80));
    if (top_blank) {
        t_ = 21;
        u_ = 47;
    }
    DrawWindow();
    DrawStatusLine();

    for (;;) {
        const platform::Key key = con_.ReadKey();
        // Both kinds of code share one int, so extended keys are matched below by the letter of
        // equal value: Right is 77, 'M', and Down is 80, 'P'.
        const int code = key.IsExtended() ? key.ext : key.ascii;
        // Esc ends the run; S and F draw the other section.
        if (code == platform::kEsc)
            return ViewerEnd::RunEnds;
        if (code == 'S' || code == 's')
            return ViewerEnd::SecondSection;
        if (code == 'F' || code == 'f')
            return ViewerEnd::FirstSection;
        // Column 1 counts as 0 for a move, so that the first Right lands on
        // column BoxWidth and later ones move by BoxWidth each.
        if (x_ < 2)
            x_ = 0;
        // Right and Left.
        if (code == 'M') {
            x_ += w_;
            // Set before Redraw, whose status line shows the hint once and clears it. With W_ 200
            // and w_ 20 it appears from column 180 on.
            if (chart_.drawn_section == 0 && two_sections_ && x_ > W_ - 2 * w_)
                hint_ = true;
            Redraw();
            continue;
        }
        if (code == 'K') {
            x_ -= w_;
            if (x_ < 5)
                x_ = 1;
            Redraw();
            continue;
        }
        // Any other key leaves the window at column 1 again.
        if (x_ == 0)
            x_ = 1;
        // Home, End, Up and Down.
        switch (code) {
            case 'G':
                x_ = 1;
                Redraw();
                break;
            case 'O':
                // Leaves about two boxes in view, or one when two would not fit in 80 columns:
                // with W_ 200, w_ 20 gives column 160 and w_ 50 gives 150.
                x_ = W_ - 2 * w_ + (w_ > 40 ? w_ : 0);
                if (x_ < 5)
                    x_ = 1;
                Redraw();
                break;
            case 'H':
                if (t_ > kScrollLines) {
                    t_ -= kScrollLines;
                    u_ = t_ + kWindowLines - 1;
                    if (box_.MonochromeDisplay) {
                        Redraw();
                    } else {
                        DrawWindowOnHiddenPage();
                        console::SlideInFromTop(con_, con_.screen().hidden_page());
                        // The hidden page was filled without a status line, so it is drawn after
                        // the slide.
                        DrawStatusLine();
                    }
                }
                break;
            case 'P':
                if (t_ + kScrollLines < page_.line_count())
                    ScrollDown();
                break;
            default:  // any other key: wait for the next
                break;
        }
    }
}

void ScreenViewer::DrawWindow() {
    ForEachShownLine([&](int screen_row, int line) {
        con_.Locate(screen_row, 1);
        con_.Print(WindowText(line));
    });
}

void ScreenViewer::DrawWindowOnHiddenPage() {
    const console::FieldColours& colours = box_.editor.colours;
    const std::uint8_t attr = platform::MakeAttribute(colours.DataF, colours.FormB);
    platform::Page& hidden = con_.screen().hidden_page();
    hidden.fill(platform::Cell{' ', attr});
    ForEachShownLine([&](int screen_row, int line) {
        const std::string text = WindowText(line);
        for (int col = 1; col <= platform::kCols; ++col) {
            // Cells lie row by row from 0, so with 80 columns row 2, column 1 is element 80. The
            // text must hold at least kCols characters.
            hidden[static_cast<std::size_t>((screen_row - 1) * platform::kCols + col - 1)] =
                platform::Cell{static_cast<std::uint8_t>(text[static_cast<std::size_t>(col - 1)]),
                               attr};
        }
    });
}

void ScreenViewer::DrawStatusLine() {
    con_.Locate(kStatusRow, 2);
    con_.Print("Use ARROW keys to move.  Also  HOME  END,  ESC to quit                      ");
    if (two_sections_) {
        con_.Locate(kStatusRow, 59);
        con_.Print(chart_.drawn_section == 1 ? "  F=First section " : "  S=Second section");
    }
    if (hint_) {
        con_.Locate(14, 61);
        con_.Print("Press S to load");
        con_.Locate(15, 61);
        con_.Print("SECOND SECTION");
        hint_ = false;
    }
}

void ScreenViewer::ScrollDown() {
    t_ += kScrollLines;
    u_ = std::min({t_ + kWindowLines - 1, kPageLines, page_.line_count()});
    con_.Locate(24, 1);
    int hidden = 0;
    for (int line = t_; line <= u_; ++line) {
        if (Hidden(line)) {
            ++hidden;
            continue;
        }
        con_.PrintLine(WindowText(line));
    }
    // Blank lines push the rest of the old window off the screen.
    const int blank_lines = t_ + 22 + hidden - u_;
    // Printed and blank lines together make 23. For t_ 21, u_ 40 and four hidden lines, 16 are
    // printed and 21 + 22 + 4 - 40 = 7 blanks follow.
    for (int i = 0; i < blank_lines; ++i)
        con_.PrintLine(std::string(78, ' '));
}

}  // namespace

void RunScreenViewer(SwBox& box, ChartState& chart) {
    console::Console& con = box.con;
    for (;;) {
        // Built anew for each section because W_ is fixed at construction; the window position
        // starts over too.
        ScreenViewer viewer(box, chart);
        switch (viewer.Run()) {
            case ViewerEnd::RunEnds:
                return;
            case ViewerEnd::SecondSection:
                con.Clear();
                con.Print("LOADING SECOND SECTION ");
                // S is accepted with a single section as well, so this test must come before
                // section index 1 is drawn.
                if (chart.sections.size() < 2) {
                    con.Beep();
                    con.Print(" LESS THAN 66");
                    con.Pause(1);
                    return;
                }
                DrawSection(con, *box.database, chart, 1);
                break;
            case ViewerEnd::FirstSection:
                con.Clear();
                con.Print("LOADING FIRST SECTION");
                DrawSection(con, *box.database, chart, 0);
                break;
        }
        con.Clear();
    }
}

}  // namespace boxchart
