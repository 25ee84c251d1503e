// The main menu: the program's resting state.
//
//   B - Box tree printout   E - Epson printer setup   O - Options   S - Stop
//
// F9 steps the output device; the counts of the loaded database stand at the
// bottom left.
#pragma once

#include <initializer_list>
#include <string_view>

#include "boxchart/swbox.h"

namespace boxchart {

// Draws the menu and acts on the commands until "O" has run the options
// screens; the caller then loads everything again. "S" ends the program.
void RunMainMenu(SwBox& box);

// The whole menu, and the output area with the information lines alone
// (redrawn after F9).
void DrawMainMenu(SwBox& box);
void DrawOutputArea(SwBox& box);

// Closes everything and ends the program with `status` (0, or 1 when it
// would not work on the database it was given).
[[noreturn]] void Stop(SwBox& box, int status = 0);

// A problem the program cannot get past: its lines at the foot of the
// screen, a beep, "Push enter to stop", and the end with `status`.
[[noreturn]] void StopWithMessage(SwBox& box, std::initializer_list<std::string_view> lines,
                                  int status = 0);

}  // namespace boxchart
