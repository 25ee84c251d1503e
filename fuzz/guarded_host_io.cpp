/*
 * Checks paths and descriptors around calls that FillingDiskHostIo carries out. Path checks come
 * first, so a stray path fails before the disk is touched; `open_` gains a descriptor only after a
 * successful open.
 */
#include "fuzz/guarded_host_io.h"

#include <fcntl.h>

#include "fuzz/check.h"

namespace fuzz {

void GuardedHostIo::RequireInside(const std::string& path, const char* operation) const {
    // With root "/t/a", "/t/ab/x" fails on the slash test; the root itself, with or without a
    // final slash, fails on length.
    bool inside = path.size() > root_.size() + 1 && path.compare(0, root_.size(), root_) == 0 &&
                  path[root_.size()] == '/';
    // No part of the rest may climb out again.
    std::size_t start = root_.size() + 1;
    while (inside && start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        // Whole parts are compared, so "a..b" passes but "x/../y" fails, even where it would stay
        // inside.
        if (path.compare(start, end - start, "..") == 0) {
            inside = false;
        }
        start = end + 1;
    }
    // A C string ends at the NUL, so the system would see a shorter path than the one checked.
    if (path.find('\0') != std::string::npos) {
        inside = false;
    }
    if (!inside) {
        Fail(std::string("a file outside the program's drive: ") + operation, Escaped(path));
    }
}

int GuardedHostIo::Open(const std::string& path, int flags, mode_t mode) {
    // Plain reads may be anywhere.
    if ((flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0) {
        RequireInside(path, "opened for writing");
    }
    const int fd = FillingDiskHostIo::Open(path, flags, mode);
    if (fd >= 0) {
        open_.insert(fd);
    }
    return fd;
}

int GuardedHostIo::Close(int fd) {
    if (open_.erase(fd) == 0) {
        Fail("a file closed that was not open (or closed twice)");
    }
    return FillingDiskHostIo::Close(fd);
}

int GuardedHostIo::Unlink(const std::string& path) {
    RequireInside(path, "deleted");
    return FillingDiskHostIo::Unlink(path);
}

int GuardedHostIo::Rename(const std::string& from, const std::string& to) {
    RequireInside(from, "renamed");
    RequireInside(to, "renamed over");
    return FillingDiskHostIo::Rename(from, to);
}

}  // namespace fuzz
