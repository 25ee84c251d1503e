// Which printer port the options choose, and what is said when a port cannot
// take the output.
#pragma once

#include <string>

#include "options/options_file.h"
#include "platform/result.h"

namespace options {

// Port 2 (LPT2) when option LPT is 2, port 1 (LPT1) for any other value.
int ChosenPrinterPort(const OptionsFile& options);

// "LPT1:" or "LPT2:".
std::string PrinterPortName(int port);

// A short reason for a port that cannot be opened or written, for example
// "no printer is connected to it".
const char* PrinterFaultText(platform::Fault fault);

}  // namespace options
