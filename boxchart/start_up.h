// The chart program from its start to its main menu.
//
//   start-up     the display, the run state, the title and "Push enter to
//                start"
//   load point   the options (with the first-run set-up when FOPTIONS.DT4
//                is not complete); the data path check (the options
//                screens when it fails, then the load point again); Caps
//                Lock and the first output device from the options; the
//                database
//   main menu    after "O" the load point runs again
#pragma once

#include "boxchart/swbox.h"
#include "platform/pc.h"

namespace boxchart {

// The whole program; ends only through the Stop command (or a stop after a
// file error), by platform::ProgramEnded.
void RunSwBox(platform::Pc& pc);

// The display, the run state, the title and the wait for Enter.
void StartUp(SwBox& box);
// The options, the data path check, Caps Lock and the first output device,
// and the database; repeated until the data path check passes.
void LoadPoint(SwBox& box);
// True when the data path is empty or holds FAMLFILE.DT4; otherwise
// the messages have been shown and answered.
bool CheckDataPath(SwBox& box);

}  // namespace boxchart
