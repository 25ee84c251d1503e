// Polling for Esc.
#include "boxchart/chart_escape.h"

namespace boxchart {

bool EscPressed(console::Console& con) {
    if (!con.KeyWaiting())
        return false;
    return con.ReadKey().IsChar(platform::kEsc);
}

}  // namespace boxchart
