/*
 * One switch sorts the negated result of a failed host call, and a code it does not list stays
 * IoError.
 */
#include "platform/host_error.h"

#include <cerrno>
#include <cstring>

namespace platform {

Error HostError(int negative_errno, const std::string& what) {
    const int code = -negative_errno;
    Fault fault = Fault::IoError;
    switch (code) {
        case ENOENT:
            fault = Fault::NotFound;
            break;
        // A directory missing on the way gives ENOENT, so it becomes NotFound, not this fault.
        case ENOTDIR:
            fault = Fault::PathNotFound;
            break;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            fault = Fault::AccessDenied;
            break;
        // A quota or file size limit counts as a full disk even with space left.
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            fault = Fault::DiskFull;
            break;
        case ENAMETOOLONG:
        case EINVAL:
            fault = Fault::BadName;
            break;
        default:
            break;
    }
    return Error{fault, what + ": " + std::strerror(code)};
}

}  // namespace platform
