// Placing persons on the grid and the layout passes.
#include "boxchart/box_layout.h"

#include "boxchart/chart_escape.h"
#include "boxchart/chart_line_chars.h"
#include "console/number_value.h"
#include "database/fixed_text.h"

namespace boxchart {
namespace {

using line::kHorizontal;
using line::kVertical;

constexpr int kRootBar = 7;  // the bar column of the root's children

// A new row: the bars of the levels whose runs go on past it.
Placement StartNewRow(LayoutState& layout, const ChartSettings& settings, int d) {
    layout.position += 1;
    if (layout.position > settings.PositionLimit)
        return Placement::GridFull;
    for (int k = 2; k <= d; ++k) {
        if (layout.more_siblings[static_cast<std::size_t>(k)])
            layout.grid.Put(layout.position, BarColumn(k), kVertical);
    }
    return Placement::Placed;
}

// R / 2 rounded to the nearest whole number, halves to the even one.
int HalfToEven(int r) {
    const int half = r / 2;
    if (r % 2 == 0)
        return half;
    return half % 2 == 0 ? half : half + 1;
}

// The junction where a parent's line meets its children's run at (t, b):
// ┼ with the run above and below and a line to the right, ┤ with the run
// above and below only. Returns whether one was written.
bool MarkMeeting(PrintArray& grid, int t, int b) {
    const bool above = !grid.Blank(t - 1, b);
    const bool below = !grid.Blank(t + 1, b);
    if (above && below && !grid.Blank(t, b + 1)) {
        grid.Put(t, b, line::kCross);
        return true;
    }
    if (above && below) {
        grid.Put(t, b, line::kTeeLeft);
        return true;
    }
    return false;
}

}  // namespace

void LayoutState::Reset() {
    grid.Clear();
    position = 1;
    deepest = 2;
    more_siblings.fill(false);
    spouse_marks.Clear();
    rows_in_use = 0;
}

Placement PlacePerson(console::Console& con, LayoutState& layout, const ChartSettings& settings,
                      const ChildList& children, const database::PersonRecord& person, int d) {
    PrintArray& grid = layout.grid;
    const int p = layout.position;
    if (EscPressed(con))
        return Placement::Cancelled;
    const int col = CellColumn(d);
    if (d > layout.deepest)
        layout.deepest = d;
    // The Number, five characters as stored, fills the person's cell.
    const std::string_view number = database::View(person.Number);
    grid.PutText(p, col, number);
    // A later child branches off the run.
    const int cursor = children.Cursor(d);
    if (d > 1 && cursor > 1)
        grid.Fill(p, col - 3, col - 1, kHorizontal);
    // A child of a later marriage is remembered, for the spouse number that
    // its box shows.
    if (settings.spouse_numbers && d > 1) {
        const int marriage_slot = children.Slot(d, cursor).marriage_slot;
        if (marriage_slot > 1) {
            layout.spouse_marks.Add(static_cast<int>(console::RoundedNumberValue(number)),
                                    marriage_slot);
        }
    }
    // Progress: the name at column 1 of the current screen row.
    con.Locate(con.screen().row(), 1);
    con.Print(database::View(person.Name));
    // Whether a further sibling waits at this level; the rows that follow
    // carry the level's bar down to it.
    layout.more_siblings[static_cast<std::size_t>(d)] =
        cursor + 1 <= kChildSlots && !children.Slot(d, cursor + 1).Empty();
    // A leaf: the last generation asked for, or nobody at level d + 1.
    if (d >= settings.generations || children.Slot(d + 1, 1).Empty())
        return StartNewRow(layout, settings, d);
    // The line to the first child, who goes on this row.
    const int length = static_cast<int>(database::TrimRight(number).size());
    grid.Fill(p, col + length, col + 11, kHorizontal);
    return Placement::Placed;
}

void CountRowsInUse(LayoutState& layout, const ChartSettings& settings) {
    if (layout.position == settings.PositionLimit)
        layout.position += 1;
    layout.rows_in_use = layout.position - 1;
}

void RunLayoutPasses(console::Console& con, LayoutState& layout, int generations) {
    con.PrintLine("-Centering names-");
    CentreParents(layout);
    PlaceRoot(layout);
    MarkRunBottoms(layout, generations);
    ClearDanglingTops(layout);
    MarkFirstJunctions(layout);
    con.PrintLine("-Drawing lines-");
    SettleJunctions(layout, generations);
}

void CentreParents(LayoutState& layout) {
    PrintArray& grid = layout.grid;
    const int R = layout.rows_in_use;
    for (int b = BarColumn(layout.deepest); b >= 17; b -= 10) {
        int r = R;
        while (r >= 2) {
            // A sibling group is found from below, at its last child's bar.
            if (grid.At(r, b) != kVertical) {
                --r;
                continue;
            }
            // The last child of a group, up to the parent's row.
            const int rk = r;
            int children = 1;
            int rp = r - 1;
            for (;; --rp) {
                if (grid.At(rp, b + 1) == kHorizontal)
                    ++children;
                if (grid.At(rp, b) != kVertical || rp <= 0)
                    break;
            }
            const int span = rk - rp;
            // The parent's new row: the middle of its children's span, rounded
            // toward the top, or the row of an only child.
            const int t = children == 1 ? rk : rp + span / 2;
            // A parent already in place stays where it is.
            if (t == rp) {
                r = rp - 1;
                continue;
            }
            // The parent moves to row t.
            grid.PutText(t, b - 9, grid.Columns(rp, b - 9, b));
            if (grid.At(rp, b + 1) == kHorizontal) {
                grid.Fill(rp, b - 9, b - 1, ' ');
                grid.Put(rp, b, line::kTopLeft);
            } else {
                grid.Fill(rp, b - 9, b, ' ');
            }
            MarkMeeting(grid, t, b);
            // The parent's own run follows it down.
            for (int row = rp + 1; row <= t; ++row)
                grid.Put(row, b - 10, kVertical);
            // The scan goes on above the parent's row.
            r = rp - 1;
        }
    }
}

void PlaceRoot(LayoutState& layout) {
    PrintArray& grid = layout.grid;
    int t = HalfToEven(layout.rows_in_use);
    while (t >= 1 && grid.Blank(t, kRootBar))
        --t;
    if (t < 2)
        return;
    grid.PutText(t, 1, grid.Columns(1, 1, kRootBar));
    grid.Fill(1, 1, kRootBar - 1, ' ');
    grid.Put(1, kRootBar, kVertical);
    if (!MarkMeeting(grid, t, kRootBar) && !grid.Blank(t - 1, kRootBar))
        grid.Put(t, kRootBar, line::kTeeUp);
}

void MarkRunBottoms(LayoutState& layout, int generations) {
    PrintArray& grid = layout.grid;
    for (int b = kRootBar; b <= 10 * generations; b += 10) {
        int r = layout.rows_in_use;
        while (r >= 1) {
            // The lowest bar of a run, unless it stands on the root's ┴, is the
            // run's bottom: └ there when a child branches off it.
            if (grid.At(r, b) == kVertical && grid.At(r + 1, b) != line::kTeeUp) {
                if (!grid.Blank(r, b + 1))
                    grid.Put(r, b, line::kBottomLeft);
                // Up over the rest of the run; a ┌ ends it and is passed.
                --r;
                while (r >= 1 && grid.At(r, b) != kHorizontal && !grid.Blank(r, b)) {
                    const bool top = grid.At(r, b) == line::kTopLeft;
                    --r;
                    if (top)
                        break;
                }
                continue;
            }
            --r;
        }
    }
}

void ClearDanglingTops(LayoutState& layout) {
    PrintArray& grid = layout.grid;
    const int R = layout.rows_in_use;
    for (int b = BarColumn(layout.deepest); b >= kRootBar; b -= 10) {
        int r = 1;
        for (;;) {
            while (r <= R && grid.Blank(r, b))
                ++r;
            if (r > R)
                break;
            // A bar with nothing on either side hangs loose at the top.
            while (r <= R && grid.Blank(r, b - 1) && grid.At(r, b) == kVertical &&
                   grid.Blank(r, b + 1)) {
                grid.Fill(r, b - 1, b + 1, ' ');
                ++r;
            }
            // Over the rest of the run; one that reaches R ends the column.
            bool reached_end = r > R;
            while (!reached_end && !grid.Blank(r, b)) {
                if (r >= R)
                    reached_end = true;
                else
                    ++r;
            }
            if (reached_end)
                break;
        }
    }
}

void MarkFirstJunctions(LayoutState& layout) {
    PrintArray& grid = layout.grid;
    for (int b = BarColumn(layout.deepest); b >= kRootBar; b -= 10) {
        for (int r = 1; r <= layout.rows_in_use; ++r) {
            if (grid.Blank(r, b))
                continue;
            if (grid.At(r, b) == line::kCross)
                grid.Put(r, b, line::kTeeDown);
            break;
        }
    }
}

void SettleJunctions(LayoutState& layout, int generations) {
    PrintArray& grid = layout.grid;
    for (int r = 1; r <= layout.rows_in_use; ++r) {
        for (int b = kRootBar; b <= 10 * generations; b += 10) {
            const char x = grid.At(r, b);
            if (x == ' ')
                continue;
            const char up = grid.At(r - 1, b);
            const char down = grid.At(r + 1, b);
            const bool right = grid.At(r, b + 1) == kHorizontal;
            // The first rule that fits decides, so their order matters.
            if (x == kHorizontal && (down == kVertical || down == line::kBottomLeft) && right)
                grid.Put(r, b, line::kTeeDown);
            else if (x == kVertical && down == ' ' && right && r > 1)
                grid.Put(r, b, line::kBottomLeft);
            else if (x == kVertical && right && up != ' ' && r > 1)
                grid.Put(r, b, line::kTeeRight);
            else if (x == kVertical && right && down != ' ')
                grid.Put(r, b, line::kTopLeft);
            else if (x == kHorizontal && down == kVertical && up != ' ' && r > 1)
                grid.Put(r, b, line::kTeeLeft);
            else if (x == kHorizontal && down == kVertical)
                grid.Put(r, b, line::kTopRight);
        }
    }
}

}  // namespace boxchart
