// Host settings with drive C: at `start` and LPT1 writing to the file
// `lpt1`, or to LPT1.PRN in `start` when `lpt1` is empty (as a real port
// does by default), for the tests of printed output.
#pragma once

#include <string>

#include "platform/host_settings.h"

inline platform::HostSettings Lpt1FileSettings(const std::string& start, const std::string& lpt1) {
    platform::HostSettings settings = platform::HostSettings::Defaults(start);
    settings.printers[0] = lpt1.empty() ? start + "/LPT1.PRN" : lpt1;
    return settings;
}
