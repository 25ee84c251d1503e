// Writing a whole file through a scratch file and a rename.
#include "platform/replace_file.h"

#include <fcntl.h>

#include "platform/host_error.h"
#include "platform/write_all.h"

namespace platform {

Status ReplaceFile(HostIo& io, const std::string& path, std::string_view bytes) {
    const std::string scratch = path + ".$$$";
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "."
                                  : slash == 0               ? "/"
                                                             : path.substr(0, slash);
    // A scratch file left by a run that was killed goes first; the new one
    // is made afresh, never through a link someone left under that name.
    (void)io.Unlink(scratch);
    const int fd = io.Open(scratch, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return HostError(fd, "create " + scratch);
    auto fail = [&](Error error) -> Status {
        (void)io.Unlink(scratch);
        return error;
    };
    if (Status written = WriteAllToFile(io, fd, bytes, scratch); !written.ok()) {
        (void)io.Close(fd);
        return fail(written.error());
    }
    if (const int synced = io.FSync(fd); synced < 0) {
        (void)io.Close(fd);
        return fail(HostError(synced, "sync " + scratch));
    }
    if (const int closed = io.Close(fd); closed < 0)
        return fail(HostError(closed, "close " + scratch));
    if (const int renamed = io.Rename(scratch, path); renamed < 0)
        return fail(HostError(renamed, "rename " + scratch));
    if (const int synced = io.SyncDirectory(directory); synced < 0)
        return HostError(synced, "sync directory " + directory);
    return Status::Ok();
}

}  // namespace platform
