#include "fuzz/guarded_host_io.h"

#include <fcntl.h>

#include <cerrno>

#include "fuzz/check.h"

namespace fuzz {

void GuardedHostIo::RequireInside(const std::string& path, const char* operation) const {
    bool inside = path.size() > root_.size() + 1 && path.compare(0, root_.size(), root_) == 0 &&
                  path[root_.size()] == '/';
    // No part of the rest may climb out again.
    std::size_t start = root_.size() + 1;
    while (inside && start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (path.compare(start, end - start, "..") == 0) {
            inside = false;
        }
        start = end + 1;
    }
    if (path.find('\0') != std::string::npos) {
        inside = false;
    }
    if (!inside) {
        Fail(std::string("a file outside the program's drive: ") + operation, Escaped(path));
    }
}

int GuardedHostIo::Open(const std::string& path, int flags, mode_t mode) {
    if ((flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0) {
        RequireInside(path, "opened for writing");
    }
    const int fd = real_.Open(path, flags, mode);
    if (fd >= 0) {
        open_.insert(fd);
    }
    return fd;
}

int GuardedHostIo::Close(int fd) {
    if (open_.erase(fd) == 0) {
        Fail("a file closed that was not open (or closed twice)");
    }
    return real_.Close(fd);
}

long GuardedHostIo::PRead(int fd, void* buffer, std::size_t count, off_t offset) {
    return real_.PRead(fd, buffer, count, offset);
}

long GuardedHostIo::Read(int fd, void* buffer, std::size_t count) {
    return real_.Read(fd, buffer, count);
}

long GuardedHostIo::Allow(std::size_t count) {
    if (write_budget_ < 0) {
        return static_cast<long>(count);
    }
    if (write_budget_ == 0) {
        write_failed_ = true;
        return -1;
    }
    const long allowed = static_cast<long>(count) < write_budget_ ? static_cast<long>(count)
                                                                   : write_budget_;
    write_budget_ -= allowed;
    return allowed;
}

long GuardedHostIo::PWrite(int fd, const void* buffer, std::size_t count, off_t offset) {
    const long allowed = Allow(count);
    if (allowed < 0) {
        return -write_error_;
    }
    return real_.PWrite(fd, buffer, static_cast<std::size_t>(allowed), offset);
}

long GuardedHostIo::Write(int fd, const void* buffer, std::size_t count) {
    const long allowed = Allow(count);
    if (allowed < 0) {
        return -write_error_;
    }
    return real_.Write(fd, buffer, static_cast<std::size_t>(allowed));
}

int GuardedHostIo::FStat(int fd, struct stat* info) {
    return real_.FStat(fd, info);
}

int GuardedHostIo::Stat(const std::string& path, struct stat* info) {
    return real_.Stat(path, info);
}

int GuardedHostIo::Unlink(const std::string& path) {
    RequireInside(path, "deleted");
    return real_.Unlink(path);
}

int GuardedHostIo::Rename(const std::string& from, const std::string& to) {
    RequireInside(from, "renamed");
    RequireInside(to, "renamed over");
    return real_.Rename(from, to);
}

int GuardedHostIo::FSync(int fd) {
    return real_.FSync(fd);
}

int GuardedHostIo::ListDirectory(const std::string& path, std::vector<std::string>& names) {
    return real_.ListDirectory(path, names);
}

}  // namespace fuzz
