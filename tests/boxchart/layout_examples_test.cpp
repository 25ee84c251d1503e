// The layout of small families on the grid, worked out by hand from the
// placing rule and the passes: the outline the walk leaves, and the final
// junction characters at their rows and columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_test_layout.h"

namespace boxchart {
namespace {

using chart_test::GridRows;
using chart_test::LayOut;
using chart_test::Settings;
using Rows = std::vector<std::string>;

class Layout : public ::testing::Test {
protected:
    // Writes the family and opens it.
    void Open() {
        family.Write(dir);
        rig.Open();
    }

    TempDir dir;
    chart_test::Family family;
    chart_test::ChartRig rig{dir};
};

// Root with children A (no children), B (children C and D) and E (child F).
// Numbers: root 1, A 2, B 3, C 4, D 5, E 6, F 7; the spouses come after.
class RootWithThreeChildren : public Layout {
protected:
    void SetUp() override {
        for (const char* name : {"Root", "A", "B", "C", "D", "E", "F", "Wife", "Bwife", "Ewife"})
            family.Person(name);
        family.Marriage(1, 8, {2, 3, 6});
        family.Marriage(3, 9, {4, 5});
        family.Marriage(6, 10, {7});
        Open();
    }
};

TEST_F(RootWithThreeChildren, TheOutlineAfterPlacing) {
    const chart_test::LaidOut out = LayOut(rig, 1, Settings(), /*run_passes=*/false);
    EXPECT_EQ(out.end, CollectionEnd::Complete);
    EXPECT_EQ(out.chart->layout.rows_in_use, 4);
    EXPECT_EQ(out.chart->layout.deepest, 3);
    const Rows expected = {
        "1─────────2",
        "      │───3─────────4",
        "      │         │───5",
        "      │───6─────────7",
        "",
    };
    EXPECT_EQ(GridRows(out.chart->layout.grid, 5), expected);
}

TEST_F(RootWithThreeChildren, TheRootMovesToRow2AndTheJunctionsSettle) {
    // B is not moved (span 1); the root goes to row 2 with ┼ at column 7,
    // row 1 gets ┌ (rule 4), row 4 └ (bottoms); at column 17 row 2 becomes
    // ┬ (rule 1) and row 3 └; row 4 keeps the straight line from E to F.
    const chart_test::LaidOut out = LayOut(rig, 1, Settings());
    const Rows expected = {
        "      ┌───2",
        "1─────┼───3─────┬───4",
        "      │         └───5",
        "      └───6─────────7",
    };
    EXPECT_EQ(GridRows(out.chart->layout.grid, 4), expected);
}

TEST_F(Layout, AChainMovesNobody) {
    // root 1 -> 2 -> 3 -> great-grandchildren 4 and 5.
    for (const char* name : {"Root", "Child", "Grandchild", "Ggc1", "Ggc2", "W1", "W2", "W3"})
        family.Person(name);
    family.Marriage(1, 6, {2});
    family.Marriage(2, 7, {3});
    family.Marriage(3, 8, {4, 5});
    Open();
    const chart_test::LaidOut out = LayOut(rig, 1, Settings());
    EXPECT_EQ(out.chart->layout.rows_in_use, 2);
    EXPECT_EQ(out.chart->layout.deepest, 4);
    const Rows expected = {
        "1─────────2─────────3─────┬───4",
        "                          └───5",
    };
    EXPECT_EQ(GridRows(out.chart->layout.grid, 2), expected);
}

TEST_F(Layout, ThreeChildrenOnRows5To7MoveTheirParentToRow6) {
    // The root's children 2-5 are leaves; 6 has children 7, 8 and 9. R = 7,
    // so the root's search starts at row 4 (3.5 goes to the even 4).
    for (const char* name : {"Root", "X1", "X2", "X3", "X4", "P", "Q1", "Q2", "Q3", "W", "Pw"})
        family.Person(name);
    family.Marriage(1, 10, {2, 3, 4, 5, 6});
    family.Marriage(6, 11, {7, 8, 9});
    Open();
    const chart_test::LaidOut out = LayOut(rig, 1, Settings());
    EXPECT_EQ(out.chart->layout.rows_in_use, 7);
    const Rows expected = {
        "      ┌───2",           "      ├───3",           "      ├───4",           "1─────┼───5",
        "      │         ┌───7", "      └───6─────┼───8", "                └───9",
    };
    EXPECT_EQ(GridRows(out.chart->layout.grid, 7), expected);
}

TEST_F(Layout, FiveRowsPutTheRootOnRow2) {
    // R = 5: 2.5 goes to the even 2.
    for (const char* name : {"Root", "C1", "C2", "C3", "C4", "C5", "W"})
        family.Person(name);
    family.Marriage(1, 7, {2, 3, 4, 5, 6});
    Open();
    const chart_test::LaidOut out = LayOut(rig, 1, Settings());
    EXPECT_EQ(out.chart->layout.rows_in_use, 5);
    EXPECT_EQ(out.chart->layout.deepest, 2);
    const Rows expected = {
        "      ┌───2", "1─────┼───3", "      ├───4", "      ├───5", "      └───6",
    };
    EXPECT_EQ(GridRows(out.chart->layout.grid, 5), expected);
}

TEST_F(Layout, AnOnlyChildWithThreeChildren) {
    // The child moves to the middle of its children; the root follows it
    // onto row 2 with ┴ (nothing below it at column 7), and the bar left on
    // row 1 hangs loose and is cleared.
    for (const char* name : {"Root", "A", "B1", "B2", "B3", "W", "Aw"})
        family.Person(name);
    family.Marriage(1, 6, {2});
    family.Marriage(2, 7, {3, 4, 5});
    Open();
    const chart_test::LaidOut out = LayOut(rig, 1, Settings());
    const Rows expected = {
        "                ┌───3",
        "1─────┴───2─────┼───4",
        "                └───5",
    };
    EXPECT_EQ(GridRows(out.chart->layout.grid, 3), expected);
}

TEST_F(Layout, APersonOfTheLastGenerationIsALeaf) {
    for (const char* name : {"Root", "A", "A1", "W", "Aw"})
        family.Person(name);
    family.Marriage(1, 4, {2});
    family.Marriage(2, 5, {3});
    Open();
    const chart_test::LaidOut out = LayOut(rig, 1, Settings(1, 30, /*generations=*/2));
    EXPECT_EQ(out.chart->layout.rows_in_use, 1);
    EXPECT_EQ(GridRows(out.chart->layout.grid, 2), (Rows{"1─────────2", ""}));
}

TEST_F(Layout, ASpouseWithoutChildrenIsOneBox) {
    family.Person("Root");
    family.Person("Wife");
    family.Marriage(1, 2);
    Open();
    const chart_test::LaidOut out = LayOut(rig, 1, Settings());
    EXPECT_EQ(out.chart->layout.rows_in_use, 1);
    EXPECT_EQ(out.chart->layout.deepest, 2);
    EXPECT_EQ(GridRows(out.chart->layout.grid, 2), (Rows{"1", ""}));
}

}  // namespace
}  // namespace boxchart
