// The converter's look for an import that did not finish, before it opens
// the database files: such an import is undone first, and a running one
// (another converter importing into the same files) stops this one.
#pragma once

#include "gedcom/converter.h"

namespace gedcom {

// Undoes an unfinished import under the run's data path and says so; ends
// the program with status 1 when an import is running there or the
// unfinished one cannot be undone.
void UndoUnfinishedImport(Converter& converter);

}  // namespace gedcom
