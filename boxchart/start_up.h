// The chart program from its start to its main menu.
//
//   1-4  the display, the run state, the title and "Push enter to start"
//   5    the load point: the options (with the first-run set-up when
//        FOPTIONS.DT4 is not complete)
//   6    the data path check (the options screens when it fails, then the
//        load point again)
//   7    Caps Lock and the first output device from the options
//   8    the database
//   9    the main menu; after "O" the load point runs again
#pragma once

#include "boxchart/swbox.h"
#include "platform/pc.h"

namespace boxchart {

// The whole program; ends only through the Stop command (or a stop after a
// file error), by platform::ProgramEnded.
void RunSwBox(platform::Pc& pc);

// Steps 1-4.
void StartUp(SwBox& box);
// Steps 5-8, repeated until the data path check passes.
void LoadPoint(SwBox& box);
// Step 6: true when the data path is empty or holds FAMLFILE.DT4; otherwise
// the messages have been shown and answered.
bool CheckDataPath(SwBox& box);

}  // namespace boxchart
