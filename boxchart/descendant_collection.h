// Collecting the descendants: a depth-first walk in pre-order over up to G
// generations, a person first and then the subtree of each child in
// ChildList order, handing each visited person to PlacePerson.
//
// The walk keeps one cursor per level instead of recursing, so its depth is
// bounded by G; a person linked as their own descendant is simply met again
// one level lower, until the generations or the positions run out.
#pragma once

#include "boxchart/chart_state.h"
#include "console/console.h"
#include "database/database_files.h"

namespace boxchart {

// Fills ChildList level `level` with the children of `person`: for each of
// its marriages in MarriageLinks order, the marriage's Children up to the
// first empty entry, each with the slot of the marriage, 30 children at
// most. A link to a record the files do not hold counts as empty.
void FillWithChildren(const database::Database& db, const database::PersonRecord& person,
                      ChildList& children, int level);

enum class CollectionEnd {
    Complete,   // every descendant within G generations was placed
    GridFull,   // the PrintArray ran out of positions
    Cancelled,  // Esc
};

// The walk from chart.RootPerson, whose children are already at level 2.
CollectionEnd CollectDescendants(console::Console& con, const database::Database& db,
                                 ChartState& chart);

}  // namespace boxchart
