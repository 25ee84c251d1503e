#include "support/faulty_host_io.h"

namespace {
platform::HostIo& Real() {
    return platform::RealHostIo();
}
}  // namespace

int FaultyHostIo::Open(const std::string& path, int flags, mode_t mode) {
    ++opens_;
    if (opens_until_failure_ > 0 && --opens_until_failure_ == 0)
        return -nth_open_error_;
    if (!fail_open_.empty() && path.find(fail_open_) != std::string::npos)
        return -open_error_;
    return Real().Open(path, flags, mode);
}

int FaultyHostIo::Close(int fd) {
    return Real().Close(fd);
}

long FaultyHostIo::PRead(int fd, void* buffer, std::size_t count, off_t offset) {
    return Real().PRead(fd, buffer, count, offset);
}

long FaultyHostIo::Allow(std::size_t count) {
    if (write_budget_ < 0)
        return static_cast<long>(count);
    if (write_budget_ == 0)
        return -1;
    return std::min<long>(write_budget_, static_cast<long>(count));
}

long FaultyHostIo::PWrite(int fd, const void* buffer, std::size_t count, off_t offset) {
    const long allowed = Allow(count);
    if (allowed < 0)
        return -write_error_;
    const long n = Real().PWrite(fd, buffer, static_cast<std::size_t>(allowed), offset);
    if (n > 0) {
        bytes_written_ += n;
        if (write_budget_ >= 0)
            write_budget_ -= n;
    }
    return n;
}

long FaultyHostIo::Read(int fd, void* buffer, std::size_t count) {
    return Real().Read(fd, buffer, count);
}

long FaultyHostIo::Write(int fd, const void* buffer, std::size_t count) {
    const long allowed = Allow(count);
    if (allowed < 0)
        return -write_error_;
    const long n = Real().Write(fd, buffer, static_cast<std::size_t>(allowed));
    if (n > 0) {
        bytes_written_ += n;
        if (write_budget_ >= 0)
            write_budget_ -= n;
    }
    return n;
}

int FaultyHostIo::FStat(int fd, struct stat* info) {
    return Real().FStat(fd, info);
}
int FaultyHostIo::Stat(const std::string& path, struct stat* info) {
    return Real().Stat(path, info);
}
int FaultyHostIo::Unlink(const std::string& path) {
    return Real().Unlink(path);
}
int FaultyHostIo::Rename(const std::string& from, const std::string& to) {
    return Real().Rename(from, to);
}
int FaultyHostIo::FSync(int fd) {
    return Real().FSync(fd);
}
int FaultyHostIo::ListDirectory(const std::string& path, std::vector<std::string>& names) {
    return Real().ListDirectory(path, names);
}
