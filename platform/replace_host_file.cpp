/*
 * Swaps the contents of a host file for new bytes in one step. ReplaceHostFile supplies the
 * default scratch name and ReplaceHostFileThrough does the work: check the target, take its mode,
 * write and sync the scratch file, rename it, sync the directory. The order matters, since syncing
 * before the rename keeps a crash from leaving the real name on half-written data.
 */
#include "platform/replace_host_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/host_error.h"
#include "platform/write_all.h"

namespace platform {
namespace {

// "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d". The root needs its own case
// because the part before its slash is empty.
std::string DirectoryOf(const std::string& host_path) {
    const std::size_t slash = host_path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : host_path.substr(0, slash);
}

}  // namespace

std::string HostReplacementScratchName(const std::string& host_path) {
    return host_path + ".$$$";
}

Status CheckReplaceableHostFile(HostIo& io, const std::string& host_path) {
    struct stat old {};
    // Any failure of Stat counts as replaceable, not just a missing file; other troubles are left
    // to show up in the later steps.
    if (io.Stat(host_path, &old) != 0)
        return Status::Ok();
    if (S_ISDIR(old.st_mode))
        return HostError(-EISDIR, "open " + host_path);
    if (!S_ISREG(old.st_mode))
        return Error{Fault::AccessDenied, "open " + host_path + ": not a regular file"};
    return Status::Ok();
}

Status ReplaceHostFile(HostIo& io, const std::string& host_path, std::string_view bytes) {
    return ReplaceHostFileThrough(io, host_path, HostReplacementScratchName(host_path), bytes);
}

Status ReplaceHostFileThrough(HostIo& io, const std::string& host_path,
                              const std::string& scratch, std::string_view bytes) {
    if (Status replaceable = CheckReplaceableHostFile(io, host_path); !replaceable.ok())
        return replaceable;
    mode_t mode = 0644;
    // The mask drops the file type and keeps the permission bits: 0100600 becomes 0600. A new file
    // keeps 0644.
    if (struct stat old{}; io.Stat(host_path, &old) == 0)
        mode = old.st_mode & 07777;
    // A scratch file left by a run that was killed goes first; the new one
    // is made afresh, never through a link left under its name.
    (void)io.Unlink(scratch);
    const int fd = io.Open(scratch, O_WRONLY | O_CREAT | O_EXCL, mode);
    if (fd < 0)
        return HostError(fd, "create " + scratch);
    // `open` tells whether fd still has to be closed. It is false once Close was called, even if
    // that failed, as the number may already belong to another file.
    const auto fail = [&](Error error, bool open) -> Status {
        if (open)
            (void)io.Close(fd);
        (void)io.Unlink(scratch);
        return error;
    };
    if (Status written = WriteAllToFile(io, fd, bytes, scratch); !written.ok())
        return fail(written.error(), true);
    if (const int synced = io.FSync(fd); synced < 0)
        return fail(HostError(synced, "sync " + scratch), true);
    if (const int closed = io.Close(fd); closed < 0)
        return fail(HostError(closed, "close " + scratch), false);
    if (const int renamed = io.Rename(scratch, host_path); renamed < 0)
        return fail(HostError(renamed, "rename " + scratch), false);
    // The rename has happened, so there is no scratch file to remove. An error here means the new
    // contents are in place but may not survive a crash.
    if (const int synced = io.SyncDirectory(DirectoryOf(host_path)); synced < 0)
        return HostError(synced, "sync directory of " + host_path);
    return Status::Ok();
}

}  // namespace platform
