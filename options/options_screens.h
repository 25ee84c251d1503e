// The options screens, entered from the main menu ("O") and after a failed
// data path check. They always end by saving FOPTIONS.DT4; the caller then
// loads everything again.
#pragma once

#include "console/console.h"
#include "console/edit_field.h"

namespace options {

// Reads FOPTIONS.DT4 again, lets the user edit it and saves it. While the
// screens are shown the form, background and data colours are 7, 0 and 7.
//
// For now only the data path of screen 1 can be edited: F1 saves it.
void RunOptionsScreens(console::Console& con, console::EditorState& editor);

}  // namespace options
