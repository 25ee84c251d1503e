// Running a conversion given on the command line: the menu's conversion code
// without its questions, on a PC whose screen is not shown, with pauses that
// take no time and no keys (a question would be a fault: it fails the run).
//
// --data's directory is drive C: (the person text files go there unless
// --notes names another place); the GEDCOM file's directory is a drive of
// its own. An unfinished import under the data directory is undone first,
// as the menu does. The import is all or nothing: when it fails the
// database is as it was.
//
// Exit status 0 done; 1 failed, with one line on standard error saying why.
// What the screen would show goes to standard error as progress when that
// is a terminal, and nowhere otherwise; nothing reaches standard output but
// the GEDCOM file of "--export -".
#pragma once

#include <string>

#include "gedcom/command_line.h"
#include "platform/program.h"

namespace gedcom {

int RunConversionCommand(const ConversionCommand& command, platform::CommandContext& context,
                         const std::string& version);

}  // namespace gedcom
