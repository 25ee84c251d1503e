/*
 * Maps a Fault to a fixed English phrase and to a DOS error number. Neither switch has a default,
 * so a compiler that warns about unhandled enumerators points out a newly added fault in both.
 */
#include "platform/result.h"

namespace platform {

const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::NotFound:
            return "file not found";
        case Fault::PathNotFound:
            return "path not found";
        case Fault::DriveNotReady:
            return "drive not ready";
        case Fault::AccessDenied:
            return "access denied";
        case Fault::DiskFull:
            return "disk full";
        case Fault::IoError:
            return "input/output error";
        case Fault::BadName:
            return "bad file name";
    }
    // Reached just for a value outside the enumeration.
    return "unknown failure";
}

int DosErrorCode(Fault fault) {
    switch (fault) {
        case Fault::NotFound:
            return 2;
        case Fault::PathNotFound:
            return 3;
        case Fault::AccessDenied:
            return 5;
        case Fault::DriveNotReady:
            return 21;
        case Fault::DiskFull:
            return 39;
        case Fault::BadName:
            return 123;
        case Fault::IoError:
            return 31;
    }
    // Such a value shares 31 with IoError, the general failure.
    return 31;
}

}  // namespace platform
