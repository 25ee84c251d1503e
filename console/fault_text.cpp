// Host failures in words.
#include "console/fault_text.h"

namespace console {

// Maps a host fault to a fixed phrase that fits inside a longer message. IoError, like a value
// outside the listed cases, ends at the general phrase after the switch, so the result is never
// null.
const char* FaultText(platform::Fault fault) {
    switch (fault) {
        case platform::Fault::NotFound:
            return "the file does not exist";
        case platform::Fault::PathNotFound:
            return "the directory does not exist";
        case platform::Fault::DriveNotReady:
            return "the drive is not ready";
        case platform::Fault::AccessDenied:
            return "the disk or directory is write protected";
        case platform::Fault::DiskFull:
            return "the disk is full";
        case platform::Fault::BadName:
            return "the name cannot be used";
        case platform::Fault::IoError:
            break;
    }
    return "the disk could not be read or written";
}

}  // namespace console
