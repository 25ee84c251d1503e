// The screen viewer on a scripted screen: the window with its hidden lines,
// the keys that move it, the status line and its hint, the opening lower
// down, and switching between the two sections of a wide chart.
#include "boxchart/screen_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "boxchart/box_drawing.h"
#include "chart_test_layout.h"

namespace boxchart {
namespace {

using chart_test::ChartRig;
using chart_test::Ending;
using chart_test::LayOut;
using chart_test::PhotoRow;
using chart_test::Settings;

constexpr const char* kStatus = " Use ARROW keys to move.  Also  HOME  END,  ESC to quit";

// Row 25 as the screen text shows it, with `section` at column 59 (or
// nothing).
std::string StatusRow(const std::string& section) {
    if (section.empty())
        return kStatus;
    std::string row = kStatus;
    row.resize(58, ' ');
    row += section;
    while (row.back() == ' ')
        row.pop_back();
    return row;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Lines `from` to `to` without those of `hidden`.
std::vector<int> Lines(int from, int to, const std::vector<int>& hidden = {}) {
    std::vector<int> out;
    for (int line = from; line <= to; ++line) {
        if (std::find(hidden.begin(), hidden.end(), line) == hidden.end())
            out.push_back(line);
    }
    return out;
}

std::string Rule(int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "─";
    return out;
}

// A page with nothing drawn but a mark on every line that says where it
// is: "L<line>:<column>" at columns 1, 11, 21, ... So a screen row tells
// which page line it shows from which column.
class MarkedPage : public ::testing::Test {
protected:
    // A chart of `positions` positions (one or two sections) drawn to the
    // page's line count of `generations` for `box_type`.
    void Make(int box_type, int box_width, int generations, int positions) {
        chart->settings = Settings(box_type, box_width, generations);
        chart->sections = ChartSectionsFor(positions, chart->settings.SectionWidth);
        chart->drawn_section = 0;
        chart->page.Clear(PageLineCount(generations, box_type));
        for (int line = 1; line <= chart->page.line_count(); ++line) {
            for (int col = 1; col <= kPageWidth; col += 10)
                chart->page.Put(line, col, "L" + std::to_string(line) + ":" + std::to_string(col));
        }
    }

    Ending View(std::string_view script) {
        return rig.Run(script, [&] { RunScreenViewer(rig.box, *chart); });
    }

    // The screen before key read `read` (0: the opening window).
    const std::string& Photo(std::size_t read) const { return rig.keyboard.photos.at(read).text; }

    // The photo shows `lines` from column `x` on rows 1, 2, ... and blank
    // rows after them up to row 23.
    void ExpectWindow(const std::string& photo, int x, const std::vector<int>& lines) const {
        for (int row = 1; row <= 23; ++row) {
            const std::size_t i = static_cast<std::size_t>(row - 1);
            const std::string want =
                i < lines.size() ? TrimRight(chart->page.Columns(lines[i], x, 80)) : "";
            EXPECT_EQ(PhotoRow(photo, row), want)
                << "row " << row << (i < lines.size() ? ", line " + std::to_string(lines[i]) : "")
                << ", column " << x;
        }
    }

    // The page column that screen row 1 starts with: the window's x.
    int WindowColumn(const std::string& photo) const {
        const std::string row = PhotoRow(photo, 1);
        for (int x = 1; x <= kPageWidth; ++x) {
            if (TrimRight(chart->page.Columns(1, x, 80)) == row)
                return x;
        }
        return -1;
    }

    TempDir dir;
    ChartRig rig{dir};
    std::unique_ptr<ChartState> chart = std::make_unique<ChartState>();
};

TEST_F(MarkedPage, BoxType1HidesTheShortLinesBetweenTheBands) {
    // Six generations of box type 1: 57 lines. The first window is lines 1
    // to 27 without 8, 10, 18 and 20: three bands in 23 rows.
    Make(1, 30, 6, 65);
    EXPECT_EQ(View("{Esc}"), Ending::Returned);
    ExpectWindow(Photo(0), 1, Lines(1, 27, {8, 10, 18, 20}));
    EXPECT_EQ(PhotoRow(Photo(0), 24), "");
    EXPECT_EQ(PhotoRow(Photo(0), 25), StatusRow(""));
}

TEST_F(MarkedPage, BoxType2ShowsEveryLineAndStopsAfter23Rows) {
    Make(2, 58, 6, 20);
    ASSERT_EQ(chart->page.line_count(), 59);
    EXPECT_EQ(View("{Esc}"), Ending::Returned);
    ExpectWindow(Photo(0), 1, Lines(1, 23));
    EXPECT_EQ(PhotoRow(Photo(0), 24), "");
}

TEST_F(MarkedPage, DownAndUpMoveByTwentyLines) {
    Make(1, 30, 6, 65);
    EXPECT_EQ(View("{Down}{Down}{Down}{Up}{Up}{Up}{Esc}"), Ending::Returned);
    // Down: lines 21 to 47 without t + 7, t + 9, t + 17, t + 19; the
    // screen scrolled, so row 25 still holds the status line.
    ExpectWindow(Photo(1), 1, Lines(21, 47, {28, 30, 38, 40}));
    EXPECT_EQ(PhotoRow(Photo(1), 25), StatusRow(""));
    // Down again: t = 41, the window ends at the page's line 57; blank
    // lines push the rest of the old window off.
    ExpectWindow(Photo(2), 1, Lines(41, 57, {48, 50}));
    // t + 20 = 61 is not below 57: nothing happens.
    EXPECT_EQ(Photo(3), Photo(2));
    // Up twice back to the top; a third Up does nothing.
    ExpectWindow(Photo(4), 1, Lines(21, 47, {28, 30, 38, 40}));
    ExpectWindow(Photo(5), 1, Lines(1, 27, {8, 10, 18, 20}));
    EXPECT_EQ(PhotoRow(Photo(5), 25), StatusRow(""));
    EXPECT_EQ(Photo(6), Photo(5));
}

TEST_F(MarkedPage, CapitalLettersActAsTheKeysWhoseSecondCodeTheyAre) {
    Make(1, 30, 6, 65);
    // "P" is Down and "H" Up; "p" is no key of the viewer.
    EXPECT_EQ(View("PHp{Esc}"), Ending::Returned);
    ExpectWindow(Photo(1), 1, Lines(21, 47, {28, 30, 38, 40}));
    ExpectWindow(Photo(2), 1, Lines(1, 27, {8, 10, 18, 20}));
    EXPECT_EQ(Photo(3), Photo(2));
}

TEST_F(MarkedPage, UpOnAColourDisplaySlidesInThePageDrawnInTheDataColour) {
    Make(1, 30, 6, 65);
    rig.box.editor.colours = console::FieldColours{7, 1, 14};
    EXPECT_EQ(View("{Down}{Up}"), Ending::InputRanOut);
    ExpectWindow(Photo(2), 1, Lines(1, 27, {8, 10, 18, 20}));
    EXPECT_EQ(PhotoRow(Photo(2), 25), StatusRow(""));
    // The window came from the hidden page: data colour 14 on form
    // background 1, its blank row 24 included.
    EXPECT_EQ(rig.screen.At(1, 1).attr, platform::MakeAttribute(14, 1));
    EXPECT_EQ(rig.screen.At(24, 80).attr, platform::MakeAttribute(14, 1));
}

TEST_F(MarkedPage, UpOnAMonochromeDisplayRedrawsInTheScreenColours) {
    Make(1, 30, 6, 65);
    rig.box.MonochromeDisplay = true;
    rig.box.editor.colours = console::FieldColours{7, 1, 14};
    EXPECT_EQ(View("{Down}{Up}"), Ending::InputRanOut);
    ExpectWindow(Photo(2), 1, Lines(1, 27, {8, 10, 18, 20}));
    EXPECT_EQ(rig.screen.At(1, 1).attr, rig.screen.attribute());
}

TEST_F(MarkedPage, RightLeftHomeAndEndMoveTheWindowByBoxes) {
    // Box width 30, one section of 65 positions: W = 1950.
    Make(1, 30, 6, 65);
    struct Step {
        const char* key;
        int x;
    };
    const std::vector<Step> steps = {
        {"{Right}", 30},  // from column 1 the first step goes to 30
        {"{Right}", 60},   {"{Left}", 30},  {"{Left}", 1},  // 0 is below 5
        {"{Left}", 1},     {"{End}", 1890},                 // W - 2 x 30
        {"{Right}", 1920},                                  // no right-hand limit
        {"{Home}", 1},     {"M", 30},       {"K", 1},      {"O", 1890}, {"G", 1}, {"{Right}", 30},
    };
    std::string script;
    for (const Step& step : steps)
        script += step.key;
    EXPECT_EQ(View(script + "{Esc}"), Ending::Returned);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(WindowColumn(Photo(i + 1)), steps[i].x)
            << "after key " << i + 1 << " " << steps[i].key;
    ExpectWindow(Photo(6), 1890, Lines(1, 27, {8, 10, 18, 20}));
}

TEST_F(MarkedPage, EndDependsOnTheBoxWidth) {
    struct Case {
        int box_width;
        int positions;
        int x;
    };
    const std::vector<Case> cases = {
        {30, 65, 1890},  // 1950 - 60
        {18, 65, 1134},  // 1170 - 36
        {40, 48, 1840},  // 1920 - 80: 40 is not above 40
        {42, 46, 1890},  // 1932 - 84 + 42
        {58, 33, 1856},  // 1914 - 116 + 58
        {60, 32, 1860},  // 1920 - 120 + 60
        {30, 2, 1},      // 60 - 60 = 0 is below 5
        {30, 4, 60},     // 120 - 60
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("box width " + std::to_string(c.box_width) + ", " +
                     std::to_string(c.positions) + " positions");
        rig.keyboard.photos.clear();
        Make(1, c.box_width, 6, c.positions);
        EXPECT_EQ(View("{End}{Esc}"), Ending::Returned);
        EXPECT_EQ(WindowColumn(Photo(1)), c.x);
    }
}

TEST_F(MarkedPage, TheHintComesOnceAfterRightPassesTheEndOfTheFirstSection) {
    // 70 positions: sections of 65 and 5. End stops at 1890 = W - 60; the
    // Right that follows goes past it.
    Make(1, 30, 6, 70);
    EXPECT_EQ(View("{End}{Right}{Left}{Esc}"), Ending::Returned);
    EXPECT_EQ(PhotoRow(Photo(0), 25), StatusRow("  S=Second section"));
    EXPECT_EQ(PhotoRow(Photo(1), 14).find("Press S"), std::string::npos);
    EXPECT_EQ(PhotoRow(Photo(2), 14).substr(60, 15), "Press S to load");
    EXPECT_EQ(PhotoRow(Photo(2), 15).substr(60, 14), "SECOND SECTION");
    EXPECT_EQ(PhotoRow(Photo(2), 25), StatusRow("  S=Second section"));
    // The next redraw is the window alone.
    ExpectWindow(Photo(3), 1890, Lines(1, 27, {8, 10, 18, 20}));
}

TEST_F(MarkedPage, NoHintWithOneSection) {
    Make(1, 30, 6, 65);
    EXPECT_EQ(View("{End}{Right}{Esc}"), Ending::Returned);
    ExpectWindow(Photo(2), 1920, Lines(1, 27, {8, 10, 18, 20}));
    EXPECT_EQ(PhotoRow(Photo(2), 25), StatusRow(""));
}

TEST_F(MarkedPage, SecondSectionOfAOneSectionChartEndsTheRun) {
    Make(1, 30, 6, 65);
    EXPECT_EQ(View("S{Esc}"), Ending::Returned);
    EXPECT_EQ(rig.clock.pauses(), std::vector<int>{1});
    EXPECT_EQ(PhotoRow(rig.clock.photos.at(0).text, 1), "LOADING SECOND SECTION  LESS THAN 66");
    EXPECT_EQ(rig.beeps(), 1);
    // The Esc was never read.
    EXPECT_EQ(rig.keyboard.remaining(), 1u);
}

// Charts laid out from a database, as the chart run shows them.
class ViewedChart : public ::testing::Test {
protected:
    void Draw(int root, const ChartSettings& settings) {
        family.Write(dir);
        rig.Open();
        out = LayOut(rig, root, settings);
        DrawSection(rig.con, *rig.box.database, *out.chart, 0);
        rig.con.Clear();
    }
    Ending View(std::string_view script) {
        return rig.Run(script, [&] { RunScreenViewer(rig.box, *out.chart); });
    }
    const std::string& Photo(std::size_t read) const { return rig.keyboard.photos.at(read).text; }

    TempDir dir;
    chart_test::Family family;
    ChartRig rig{dir};
    chart_test::LaidOut out;
};

TEST_F(ViewedChart, ARootBeyondColumn80OpensTheWindowAtLine21) {
    // Root -> A -> B -> eight children: the eight stand on rows 1 to 8, B
    // and A move to their middle row 4, and so does the root, whose box is
    // then position 4 (columns 91 to 120). Lines 1 to 23 are blank in the
    // first 80 columns.
    const int root = family.Person("Root");
    const int a = family.Person("A");
    const int b = family.Person("B");
    std::vector<int> eight;
    for (int i = 0; i < 8; ++i)
        eight.push_back(family.Person("C"));
    family.Marriage(root, family.Person("Wife R", 'F'), {a});
    family.Marriage(a, family.Person("Wife A", 'F'), {b});
    family.Marriage(b, family.Person("Wife B", 'F'), eight);
    Draw(root, Settings(1, 30, 6));
    ASSERT_EQ(out.chart->page.line_count(), 37);
    EXPECT_EQ(View("{Esc}"), Ending::Returned);
    // t = 21: rows 1-7 are lines 21-27 (B's box lies right of column 80),
    // row 8 is line 29, the connectors of the eight (┌ at position 1, ┬
    // at positions 2 and 3), row 9 line 31, the tops of their boxes.
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(PhotoRow(Photo(0), row), "") << row;
    EXPECT_EQ(PhotoRow(Photo(0), 8),
              std::string(14, ' ') + "┌" + Rule(29) + "┬" + Rule(29) + "┬" + Rule(5));
    const std::string top = "┌" + Rule(13) + "┴" + Rule(13) + "┐ ";
    EXPECT_EQ(PhotoRow(Photo(0), 9), top + top + "┌" + Rule(13) + "┴" + Rule(5));
}

// The root has ten children of seven children each: 70 positions at
// width 30, sections of 65 and 5.
class TwoSectionChart : public ViewedChart {
protected:
    void SetUp() override {
        const int root = family.Person("Root");
        std::vector<int> children;
        for (int i = 1; i <= 10; ++i)
            children.push_back(family.Person("Child " + std::to_string(i)));
        family.Marriage(root, family.Person("Wife", 'F'), children);
        for (int child : children) {
            std::vector<int> seven;
            for (int g = 0; g < 7; ++g)
                seven.push_back(family.Person("Grandchild"));
            family.Marriage(child, family.Person("Wife", 'F'), seven);
        }
        Draw(root, Settings(1, 30, 6));
        ASSERT_EQ(out.chart->sections.size(), 2u);
    }
};

TEST_F(TwoSectionChart, SAndFSwitchSectionsAndStartTheViewerAgain) {
    EXPECT_EQ(View("{Right}S{Right}{Right}{Right}{Right}F{Esc}"), Ending::Returned);
    EXPECT_EQ(PhotoRow(Photo(1), 25), StatusRow("  S=Second section"));
    // S: the loading text, then the drawing's own, with its pause.
    EXPECT_EQ(PhotoRow(rig.clock.photos.at(0).text, 1), "LOADING SECOND SECTION IN SECONDHALF");
    EXPECT_EQ(rig.clock.pauses(), std::vector<int>{1});
    // The second section from column 1: position 1 is row 66, a
    // grandchild under the root's run (the line from the left, then w x ─
    // for its │); position 2 is row 67, child 10, the run's end └, drawn
    // as ┐. Row 9 is line 11, child 10's box.
    const std::string& second = Photo(2);
    EXPECT_EQ(PhotoRow(second, 8), Rule(44) + "┐");
    EXPECT_EQ(PhotoRow(second, 9), std::string(30, ' ') + "┌" + Rule(13) + "┴" + Rule(13) + "┐");
    EXPECT_EQ(PhotoRow(second, 25), StatusRow("  F=First section"));
    // Right past W - 2 x 30 = 90 in the second section gives no hint.
    EXPECT_EQ(PhotoRow(Photo(6), 14).find("Press S"), std::string::npos);
    EXPECT_EQ(PhotoRow(Photo(6), 25), StatusRow("  F=First section"));
    // F: the first section again from column 1.
    const std::string& first = Photo(7);
    EXPECT_EQ(PhotoRow(first, 25), StatusRow("  S=Second section"));
    EXPECT_EQ(out.chart->drawn_section, 0);
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(PhotoRow(first, row), PhotoRow(Photo(0), row)) << row;
}

}  // namespace
}  // namespace boxchart
