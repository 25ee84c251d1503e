// The options screens, entered from the main menu ("O") and after a failed
// data path check. They always end by saving FOPTIONS.DT4; the caller then
// loads everything again.
#pragma once

#include "console/console.h"
#include "console/edit_field.h"

namespace options {

// Reads FOPTIONS.DT4 again (whatever its length) into a working copy, runs
// screen 1 and then screen 2 on it, and saves it when screen 2 is accepted
// with F1. While the screens are shown the form, background and data colours
// are 7, 0 and 7; the edited colours take effect at the end. A printer test
// started on screen 2 keeps its port open until the screens end.
void RunOptionsScreens(console::Console& con, console::EditorState& editor);

}  // namespace options
