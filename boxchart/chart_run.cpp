// The chart run: not in this version yet.
#include "boxchart/chart_run.h"

namespace boxchart {

void ChartRun(SwBox& box) {
    box.con.Locate(18, 28);
    box.con.Print("Box tree printout is not available yet");
    box.con.Pause(2);
}

}  // namespace boxchart
