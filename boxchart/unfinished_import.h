// The chart program's look for an import that did not finish, each time
// before it opens the database files: such an import is undone first, and
// while one is running the chart program does not open the files at all.
#pragma once

#include "boxchart/swbox.h"

namespace boxchart {

// Undoes an unfinished import under the data path and says so; stops the
// program with status 1 when an import is running there or the unfinished
// one cannot be undone.
void UndoUnfinishedImport(SwBox& box);

}  // namespace boxchart
