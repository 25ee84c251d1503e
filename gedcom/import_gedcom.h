// The import: a GEDCOM file appended to the database, in the PAF 2.1 or 2.0
// dialect chosen at the set-up, ending with the rebuild of the name index.
#pragma once

#include "gedcom/converter.h"

namespace gedcom {

// Runs after the set-up has opened the GEDCOM file (`converter.gedcom_in`)
// and the database files; ends the program.
[[noreturn]] void ImportGedcom(Converter& converter);

}  // namespace gedcom
