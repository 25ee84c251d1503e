// The layout passes one by one on small hand-written grids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_test_layout.h"

namespace boxchart {
namespace {

using chart_test::GridOf;
using chart_test::GridRows;
using Rows = std::vector<std::string>;

LayoutState StateOf(const Rows& rows, int deepest = 2) {
    LayoutState layout;
    layout.grid = GridOf(rows);
    layout.rows_in_use = static_cast<int>(rows.size());
    layout.deepest = deepest;
    return layout;
}

TEST(SettleJunctions, TheFirstRuleThatFitsWins) {
    // Row 2 (or row 1) at bar column 7; U the row above, D the row below,
    // Rt column 8.
    const struct {
        const char* what;
        Rows before;
        Rows after;
    } cases[] = {
        {"1: horizontal over a bar, line right",
         {"", "      ──", "      │"},
         {"", "      ┬─", "      │"}},
        {"1: horizontal over └, line right",
         {"", "      ──", "      └"},
         {"", "      ┬─", "      └"}},
        {"2: bar with nothing below, line right",
         {"      │", "      │─", ""},
         {"      │", "      └─", ""}},
        {"3: bar between others, line right",
         {"      │", "      │─", "      │"},
         {"      │", "      ├─", "      │"}},
        {"4: bar on row 1, line right, something below",
         {"      │─", "      │"},
         {"      ┌─", "      │"}},
        {"2 and 3 need r > 1: a lone bar on row 1 stays", {"      │─", ""}, {"      │─", ""}},
        {"5: horizontal over a bar, something above, no line right",
         {"      │", "     ── ", "      │"},
         {"      │", "     ─┤", "      │"}},
        {"6: horizontal over a bar on row 1", {"     ──", "      │"}, {"     ─┐", "      │"}},
        {"no rule: horizontal with nothing below", {"", "      ──", ""}, {"", "      ──", ""}},
        {"no rule for the other characters", {"      ┼─", "      │"}, {"      ┼─", "      │"}},
    };
    for (const auto& c : cases) {
        LayoutState layout = StateOf(c.before);
        SettleJunctions(layout, /*generations=*/2);
        EXPECT_EQ(GridRows(layout.grid, static_cast<int>(c.after.size())), c.after) << c.what;
    }
}

TEST(MarkRunBottoms, TheLastChildOfARunGetsACorner) {
    // Column 7: a run of three with a child line on rows 1 and 3; column 17
    // a bar over ┴ stays a bar.
    LayoutState layout = StateOf({"      │───2", "      │", "      │───4", ""});
    MarkRunBottoms(layout, 2);
    EXPECT_EQ(GridRows(layout.grid, 3), (Rows{"      │───2", "      │", "      └───4"}));

    LayoutState over_tee = StateOf({"      │───", "1─────┴───"});
    MarkRunBottoms(over_tee, 2);
    EXPECT_EQ(GridRows(over_tee.grid, 2), (Rows{"      │───", "1─────┴───"}));

    // A bar without a line to its right is no child: no corner.
    LayoutState no_child = StateOf({"      │───", "      │"});
    MarkRunBottoms(no_child, 2);
    EXPECT_EQ(GridRows(no_child.grid, 2), (Rows{"      │───", "      │"}));
}

TEST(ClearDanglingTops, ABarWithNothingBesideItAtTheTopOfARunGoes) {
    LayoutState layout = StateOf({"      │", "      │", "      ├───3", "      │", "", "      │"});
    ClearDanglingTops(layout);
    // Only the top of each run: row 4 stays, and the run from row 6 is one
    // loose bar.
    EXPECT_EQ(GridRows(layout.grid, 6), (Rows{"", "", "      ├───3", "      │", "", ""}));
}

TEST(MarkFirstJunctions, ACrossAtTheTopOfAColumnBecomesATee) {
    LayoutState layout = StateOf({"", "1─────┼───2", "      └───3"});
    MarkFirstJunctions(layout);
    EXPECT_EQ(GridRows(layout.grid, 3), (Rows{"", "1─────┬───2", "      └───3"}));

    LayoutState not_first = StateOf({"      ┌───2", "1─────┼───3"});
    MarkFirstJunctions(not_first);
    EXPECT_EQ(GridRows(not_first.grid, 2), (Rows{"      ┌───2", "1─────┼───3"}));
}

TEST(PlaceRoot, TheRootGoesToTheMiddleRowThatHasALine) {
    // R = 4: start at row 2; row 2 is blank at column 7, so row 1 is the
    // end of the search and the root stays.
    LayoutState stays = StateOf({"1─────────2", "", "", "   "});
    PlaceRoot(stays);
    EXPECT_EQ(GridRows(stays.grid, 1), (Rows{"1─────────2"}));

    // R = 3: 1.5 goes to 2; row 2 has a bar, nothing below it: ┴. Only
    // columns 1-7 move; row 1 keeps its child.
    LayoutState moves = StateOf({"1─────────2", "      │───3", ""});
    PlaceRoot(moves);
    EXPECT_EQ(GridRows(moves.grid, 3), (Rows{"      │───2", "1─────┴───3", ""}));
}

TEST(SpouseMarkList, KeepsTheFirst780) {
    SpouseMarkList list;
    for (int i = 1; i <= 800; ++i)
        list.Add(i, 2);
    ASSERT_EQ(list.marks().size(), 780u);
    EXPECT_EQ(list.marks().back(), (SpouseMark{780, 2}));
}

}  // namespace
}  // namespace boxchart
