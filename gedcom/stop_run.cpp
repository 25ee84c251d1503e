/*
 * Shows the stop message, holds it until a line is entered, then ends the program.
 */
#include "gedcom/stop_run.h"

namespace gedcom {

void StopRun(console::Console& console) {
    console.NewLine();
    console.PrintLine("Program stopped - no merging done");
    console.NewLine();
    console.Print("push enter");
    (void)console.ReadLine();
    console.pc().EndProgram();
}

}  // namespace gedcom
