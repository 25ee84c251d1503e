// The first-run set-up: a new FOPTIONS.DT4 with the default settings and the
// data path the user types.
#pragma once

#include "console/console.h"
#include "options/options_file.h"

namespace options {

// Sets the defaults into `options` (the printer codes 4-7, Outpt, Month and
// Enter keep what `options` holds), asks for the colour monitor and the
// data path, and writes the file. Returns once the file is written; when it
// cannot be written and the user does not try again, the program stops.
void FirstRunSetup(console::Console& con, OptionsFile& options);

// The defaults alone, on a colour or a monochrome screen.
void SetDefaultOptions(OptionsFile& options, bool colour);

}  // namespace options
