// Printer port status.
#include "console/printer_port.h"

namespace console {

int PrinterPortStatus(platform::Pc& pc, int port) {
    if (port < 1 || port > 2)
        return platform::Devices::kPortAbsent;
    if (pc.bios().printer_ports[static_cast<std::size_t>(port - 1)] == 0) {
        return platform::Devices::kPortAbsent;
    }
    return pc.devices().PortStatus(port);
}

}  // namespace console
