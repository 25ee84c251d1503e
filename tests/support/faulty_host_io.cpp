/*
 * Each open, removal and rename is checked against the planned failures and either returns a
 * negated error code or goes on to the filling-disk host. Opens are logged before the checks, so
 * refused ones can be queried too.
 */
#include "support/faulty_host_io.h"

#include <fcntl.h>

bool OpensForWriting(int flags) {
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
}

std::vector<std::string> FaultyHostIo::OpenedForWriting(const std::string& fragment) const {
    std::vector<std::string> paths;
    for (const OpenCall& call : open_calls_) {
        if (OpensForWriting(call.flags) && call.path.find(fragment) != std::string::npos)
            paths.push_back(call.path);
    }
    return paths;
}

int FaultyHostIo::Open(const std::string& path, int flags, mode_t mode) {
    ++opens_;
    open_calls_.push_back(OpenCall{path, flags});
    // This countdown comes first, so opens that the checks below refuse use it up as well. With n
    // = 2 the first open leaves 1 and the second reaches 0 and fails.
    if (opens_until_failure_ > 0 && --opens_until_failure_ == 0)
        return -nth_open_error_;
    if (!fail_open_.empty() && path.find(fail_open_) != std::string::npos)
        return -open_error_;
    if (OpensForWriting(flags) && ReadOnlyPath(path))
        return -read_only_error_;
    return FillingDiskHostIo::Open(path, flags, mode);
}

int FaultyHostIo::Unlink(const std::string& path) {
    if (ReadOnlyPath(path))
        return -read_only_error_;
    return FillingDiskHostIo::Unlink(path);
}

int FaultyHostIo::Rename(const std::string& from, const std::string& to) {
    if (ReadOnlyPath(from) || ReadOnlyPath(to))
        return -read_only_error_;
    return FillingDiskHostIo::Rename(from, to);
}
