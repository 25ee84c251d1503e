// The scripted PC of the options and chart-program tests: C: is the test's
// directory, the files go through a host that the test chooses (such as a
// FaultyHostIo that fills the disk), LPT1 is kept in memory, and the
// keyboard and the clock keep the screen as it was at each key read and
// each pause. With the console the programs talk to.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "support/test_pc.h"

struct ScriptedHostPc : TestPc {
    ScriptedHostPc(const std::string& drive_c, platform::HostIo& io, std::string_view keys = {})
        : TestPc(TestPcRecipe(drive_c).Host(io).Keys(keys).Capture(1).Photos()), con(pc) {}

    console::Console con;
};
