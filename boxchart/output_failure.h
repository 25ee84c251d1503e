// What the chart run says when its output cannot be opened or written: a
// missing directory, a write-protected file, a full disk, a printer port
// that is not connected or a print command that failed. The message stands
// on row 24 with a beep for 3 seconds; the run then returns to the menu.
#pragma once

#include <string>

#include "boxchart/swbox.h"
#include "platform/result.h"

namespace boxchart {

// The message for the run's output device: the printer port of option LPT,
// or the disk file OutputFileName.
std::string OutputFailureText(const SwBox& box, const platform::Error& error);

void ReportOutputFailure(SwBox& box, const platform::Error& error);
// Reports `status` when it is a failure.
void ReportIfFailed(SwBox& box, const platform::Status& status);

}  // namespace boxchart
