// A whole PC for one run of a program inside a fuzz target: drive C: is the
// scratch directory, the files go through the given host, keys come from a
// key script, pauses take no time, both printer ports are kept in memory.
// The lines that scrolled off the screen, then the screen's rows, make the
// run's transcript.
//
// Anything that comes out of a run's body other than the program's end or
// the end of the keys (an exception of the library, an out-of-range access)
// is left to reach the fuzzer, which reports it.
#pragma once

#include <string>

#include "platform/host_io.h"
#include "tests/support/test_pc.h"

namespace fuzz {

using Ending = RunEnding;

class ScriptedRun : public TestPc {
public:
    ScriptedRun(const std::string& drive_c, platform::HostIo& io)
        : TestPc(TestPcRecipe(drive_c).Host(io).Capture(1).Capture(2).KeepTranscript()) {}
};

}  // namespace fuzz
