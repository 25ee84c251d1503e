// Running one of the programs on the host: the command line, the choice of
// back end, and the orderly end.
//
// The command line takes only --help (what the program does and the host
// settings) and --version; any other argument prints the help text and exits
// with status 2. When standard input is a terminal the program runs full
// screen on it; otherwise it runs headless: keys are read from standard input
// in the key script notation, pauses take no time, each line that scrolls off
// the top of the screen goes to standard output as UTF-8 text, and the final
// screen is written at the end. When the input runs out while the program
// waits for a key, it ends with a message on standard error and status 3.
#pragma once

#include <functional>

#include "platform/pc.h"

namespace platform {

struct ProgramInfo {
    const char* name;     // "swbox"
    const char* version;  // "1.9"
    const char* summary;  // one paragraph on what the program does
};

// Runs `body` on the host PC; returns the exit status.
int RunProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<void(Pc&)>& body);

}  // namespace platform
