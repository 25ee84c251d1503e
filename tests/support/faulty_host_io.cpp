#include "support/faulty_host_io.h"

int FaultyHostIo::Open(const std::string& path, int flags, mode_t mode) {
    ++opens_;
    if (opens_until_failure_ > 0 && --opens_until_failure_ == 0)
        return -nth_open_error_;
    if (!fail_open_.empty() && path.find(fail_open_) != std::string::npos)
        return -open_error_;
    return FillingDiskHostIo::Open(path, flags, mode);
}
