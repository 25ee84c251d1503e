// Where every box goes: the layout on the PrintArray.
//
// While the descendants are walked, PlacePerson writes each person into the
// grid in outline form: a parent on the row of its first child, each later
// child on a new row, "───" where a later child branches off its parent's
// vertical run, and a line from a parent's Number to its first child.
// When the walk ends, the passes move every parent to the middle of its
// children and turn the line characters into proper junctions. In order:
// the progress line "-Centering names-", centring the parents, placing the
// root, the bottoms of the vertical runs, clearing dangling tops, the first
// junction of each column, the progress line "-Drawing lines-" and the
// junction rules.
//
// The result reads like an outline: a parent stands at the middle row of
// its children, ┌ and └ end a run at its first and last child, ├ marks a
// child in between, ┤ or ┼ marks where the parent's line meets the run.
#pragma once

#include <array>

#include "boxchart/chart_child_list.h"
#include "boxchart/chart_settings.h"
#include "boxchart/chart_spouse_marks.h"
#include "boxchart/print_array.h"
#include "console/console.h"
#include "database/person_record.h"

namespace boxchart {

struct LayoutState {
    PrintArray grid;
    int position = 1;  // p: the row the next person goes to
    int deepest = 2;   // G*: the deepest level placed
    // Per level 1-7: the person just placed there has a further sibling.
    std::array<bool, kChildLevels + 1> more_siblings{};
    SpouseMarkList spouse_marks;
    int rows_in_use = 0;  // R, after the walk

    // A fresh layout: an empty grid, position 1, G* = 2, no flags or marks.
    void Reset();
};

enum class Placement {
    Placed,
    GridFull,   // a new row would pass PositionLimit: the walk ends here
    Cancelled,  // Esc
};

// Places `person`, just read at level `d`, with the ChildList of levels d
// and d + 1 and the cursor of level d; prints the person's Name at column 1
// of the current screen row.
Placement PlacePerson(console::Console& con, LayoutState& layout, const ChartSettings& settings,
                      const ChildList& children, const database::PersonRecord& person, int d);

// R once the walk has ended.
void CountRowsInUse(LayoutState& layout, const ChartSettings& settings);

// The passes, in order, with their two progress lines.
void RunLayoutPasses(console::Console& con, LayoutState& layout, int generations);

// The passes one by one (R and G* from `layout`; G the generations asked).
void CentreParents(LayoutState& layout);
void PlaceRoot(LayoutState& layout);
void MarkRunBottoms(LayoutState& layout, int generations);
void ClearDanglingTops(LayoutState& layout);
void MarkFirstJunctions(LayoutState& layout);
void SettleJunctions(LayoutState& layout, int generations);

}  // namespace boxchart
