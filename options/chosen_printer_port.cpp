// The printer port of option LPT.
#include "options/chosen_printer_port.h"

namespace options {

int ChosenPrinterPort(const OptionsFile& options) {
    // A stored value other than 1 or 2, such as 0, still has to give a usable port number, so it
    // falls to 1.
    return options[Setting::LPT] == 2 ? 2 : 1;
}

std::string PrinterPortName(int port) {
    return "LPT" + std::to_string(port) + ":";
}

const char* PrinterFaultText(platform::Fault fault) {
    switch (fault) {
        case platform::Fault::NotFound:
            return "no printer is connected to it";
        case platform::Fault::PathNotFound:
        case platform::Fault::DriveNotReady:
        case platform::Fault::BadName:
            return "its destination does not exist";
        case platform::Fault::AccessDenied:
            return "its destination is write protected";
        case platform::Fault::DiskFull:
            return "its disk is full";
        // Shares the general text after the switch, which also answers for a fault that has no
        // case here.
        case platform::Fault::IoError:
            break;
    }
    return "the printer or its destination failed";
}

}  // namespace options
