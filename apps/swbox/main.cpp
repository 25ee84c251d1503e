// SWBOX: descendant box-tree charts from a Stemwick database.
#include "apps/version.h"
#include "boxchart/chart_command_line.h"
#include "boxchart/start_up.h"
#include "platform/program.h"

// Hands the process over to platform::RunProgram, with the program's name, version and
// description, its argument definitions and the chart run as a callback; what RunProgram returns
// becomes the exit status.
int main(int argc, char** argv) {
    const platform::ProgramInfo info{
        "swbox", SW_VERSION,
        "Prints descendant box-tree charts from a Stemwick genealogy database: pick a\n"
        "person by name or number and see up to six generations of descendants as boxes\n"
        "joined by lines, on the screen, on a printer or in a disk file. Its options\n"
        "file FOPTIONS.DT4 lies in the directory the program is started in and names\n"
        "the database's directory."};
    // The lambda captures nothing and passes on pc alone; argc, argv and info go to RunProgram.
    return platform::RunProgram(argc, argv, info, boxchart::ChartArguments(),
                                [](platform::Pc& pc) { boxchart::RunSwBox(pc); });
}
