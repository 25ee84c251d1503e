// The import of a GEDCOM file in the older PAF 2.0 dialect.
//
// It works like the 2.1 import, with the dialect's own forms: records start
// at "0 @12@INDI" and "0 @3@FAMI" and the file ends with "0 EOF"; after
// "1 FAMI", "1 PARE", "1 SIBL", "1 HUSB", "1 WIFE" and "1 CHIL" the
// reference stands on the next line; a family names one child and the
// others are found through each child's "1 SIBL" chain; a "2 OTHE" line
// after a husband or wife names another marriage of that spouse; dates are
// yyyymmdd and are converted to the chosen date format; at most seven note
// lines are kept per person. There is no third pass.
#pragma once

#include "gedcom/import_run.h"

namespace gedcom {

// Runs passes 1 and 2.
void ImportPaf20(ImportRun& import);

}  // namespace gedcom
