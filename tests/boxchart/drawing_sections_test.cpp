// A chart wider than one page line: two ChartSections, the second drawn
// after the first with the connectors that come in from its left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxchart/box_drawing.h"
#include "chart_test_layout.h"

namespace boxchart {
namespace {

using chart_test::LayOut;
using chart_test::Settings;

std::string Utf8(const PageImage& page, int line, int col, int count) {
    return platform::Cp437ToUtf8(page.Columns(line, col, count));
}

std::string Rule(int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "─";
    return out;
}

// The root has 30 children (24 of a first marriage, 6 of a second), each
// with three children: 90 positions at width 30, so sections of 65 and 25.
class NinetyPositions : public ::testing::Test {
protected:
    void SetUp() override {
        const int root = family.Person("Root", 'M');
        std::vector<int> children;
        for (int i = 1; i <= 30; ++i)
            children.push_back(family.Person("Child " + std::to_string(i), 'M'));
        family.Marriage(root, family.Person("First wife", 'F'),
                        std::vector<int>(children.begin(), children.begin() + 24));
        family.Marriage(root, family.Person("Second wife", 'F'),
                        std::vector<int>(children.begin() + 24, children.end()));
        for (int child : children) {
            const int wife = family.Person("Wife", 'F');
            std::vector<int> grandchildren;
            for (int g = 0; g < 3; ++g)
                grandchildren.push_back(family.Person("Grandchild", 'M'));
            family.Marriage(child, wife, grandchildren);
        }
        family.Write(dir);
        rig.Open();
        out = LayOut(rig, root, Settings(1, 30));
    }

    TempDir dir;
    chart_test::Family family;
    chart_test::ChartRig rig{dir};
    chart_test::LaidOut out;
};

TEST_F(NinetyPositions, TwoSections) {
    EXPECT_EQ(out.chart->layout.rows_in_use, 90);
    const std::vector<ChartSection> expected = {{1, 65, 0}, {66, 90, 65}};
    EXPECT_EQ(out.chart->sections, expected);
    EXPECT_EQ(out.chart->sections[0].Width(30), 1950);
    EXPECT_EQ(out.chart->sections[1].Width(30), 750);
}

TEST_F(NinetyPositions, TheFirstSectionIsCutAtTheLineEnd) {
    // Child i stands at row 3i - 1 between its three children; child 22's
    // ┼ at row 65 is the last position of the section: its connector on
    // line 19 starts at the middle column 1935 and is cut at 1950.
    ChartState& chart = *out.chart;
    DrawSection(rig.con, *rig.box.database, chart, 0);
    EXPECT_EQ(Utf8(chart.page, 19, 1935, 16), "┼" + Rule(15));
    // The first child's run starts with ┌ at position 1.
    EXPECT_EQ(Utf8(chart.page, 19, 1, 16), std::string(14, ' ') + "┌─");
    EXPECT_TRUE(rig.clock.pauses().empty());
}

TEST_F(NinetyPositions, TheSecondSectionDrawsTheConnectorsFromTheLeft) {
    ChartState& chart = *out.chart;
    DrawSection(rig.con, *rig.box.database, chart, 0);
    rig.con.Clear();
    DrawSection(rig.con, *rig.box.database, chart, 1);
    EXPECT_EQ(chart.drawn_section, 1);
    EXPECT_EQ(rig.clock.pauses(), std::vector<int>{1});
    EXPECT_EQ(chart_test::PhotoRow(rig.clock.photos[0].text, 1), "IN SECONDHALF");
    // Position 1 is row 66, the last grandchild of child 22: └ at column
    // 17 comes in from the left and ends in ┐ at the middle column 15;
    // the root's run (│ at column 7) passes through.
    EXPECT_EQ(Utf8(chart.page, 19, 1, 16), Rule(14) + "┐ ");
    EXPECT_EQ(Utf8(chart.page, 9, 1, 60), Rule(60));
    // Row 67 (position 2) starts child 23's run.
    EXPECT_EQ(Utf8(chart.page, 19, 45, 2), "┌─");
    // The page holds the second section only: position 1 is the
    // grandchild's box, no child's box above it.
    EXPECT_EQ(Utf8(chart.page, 21, 1, 30), "┌─────────────┴─────────────┐ ");
    EXPECT_EQ(Utf8(chart.page, 11, 1, 60), std::string(60, ' '));
    EXPECT_EQ(Utf8(chart.page, 11, 61, 30), "┌─────────────┴─────────────┐ ");
}

TEST_F(NinetyPositions, DrawingAgainGivesTheSamePage) {
    ChartState& chart = *out.chart;
    DrawSection(rig.con, *rig.box.database, chart, 0);
    std::vector<std::string> first;
    for (int line = 1; line <= chart.page.line_count(); ++line)
        first.emplace_back(chart.page.Line(line));
    DrawSection(rig.con, *rig.box.database, chart, 1);
    DrawSection(rig.con, *rig.box.database, chart, 0);
    for (int line = 1; line <= chart.page.line_count(); ++line)
        EXPECT_EQ(chart.page.Line(line), first[static_cast<std::size_t>(line - 1)]) << line;
}

}  // namespace
}  // namespace boxchart
