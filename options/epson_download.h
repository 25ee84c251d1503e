// The Epson FX character download, started with "E" on the main menu.
#pragma once

#include "console/console.h"

namespace options {

// Returns to the main menu, which is drawn again.
void EpsonDownloadDialogue(console::Console& con);

}  // namespace options
