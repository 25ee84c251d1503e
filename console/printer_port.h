// The status of a printer port, as the chart run tests it before printing,
// and the port opened for a print that waits with the user.
#pragma once

#include <memory>

#include "console/console.h"
#include "platform/pc.h"

namespace console {

// Status of LPT1 (port 1) or LPT2 (port 2): 2 when the BIOS printer table
// holds no address for the port, otherwise the port's status register as
// (value AND F8h) XOR C8h. The chart run treats 0, 16, 80, 88, 144, 200 and
// 208 as ready.
int PrinterPortStatus(platform::Pc& pc, int port);

// LPT1 (port 1) or LPT2 (port 2) opened for printing: a WaitingPrinter, so
// that a printer that takes no data shows "printer not ready" and Esc gives
// the print up instead of freezing the program.
platform::Result<std::unique_ptr<platform::ByteSink>> OpenPrinterPort(Console& con, int port);

}  // namespace console
