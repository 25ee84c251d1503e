#include "gedcom/import_gedcom.h"

namespace gedcom {

// This version reads no GEDCOM file yet: it says so and stops before
// anything is written to the database.
void ImportGedcom(Converter& converter) {
    console::Console& console = converter.console;
    console.NewLine();
    console.PrintLine("Adding a GEDCOM file is not available in this version yet.");
    console.PrintLine("Nothing has been added to the Stemwick files.");
    console.Pause(3);
    console.pc().EndProgram();
}

}  // namespace gedcom
