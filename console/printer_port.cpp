// Printer port status.
#include "console/printer_port.h"

#include <utility>

#include "console/waiting_printer.h"

namespace console {

// Tests a printer port and opens one for a print. In the test the port number is checked first
// because it indexes the BIOS table, and the device is asked only when the table holds an address.
int PrinterPortStatus(platform::Pc& pc, int port) {
    if (port < 1 || port > 2)
        return platform::Devices::kPortAbsent;
    if (pc.bios().printer_ports[static_cast<std::size_t>(port - 1)] == 0) {
        return platform::Devices::kPortAbsent;
    }
    return pc.devices().PortStatus(port);
}

platform::Result<std::unique_ptr<platform::ByteSink>> OpenPrinterPort(Console& con, int port) {
    auto opened = con.pc().devices().OpenPort(port);
    if (!opened.ok())
        return opened.error();
    // The opened port moves into the WaitingPrinter, so the caller holds a single pointer.
    return std::unique_ptr<platform::ByteSink>(
        std::make_unique<WaitingPrinter>(con, std::move(opened).value()));
}

}  // namespace console
