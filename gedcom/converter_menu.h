// The converter's opening menu.
#pragma once

#include "console/console.h"
#include "gedcom/conversion_run.h"

namespace gedcom {

// Shows the menu until the user chooses: "C" export, "A" import; "S" ends
// the program. Any other answer beeps and shows the menu again.
ConversionDirection ConverterMenu(console::Console& console);

}  // namespace gedcom
