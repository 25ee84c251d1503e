/*
 * Duplicates a descriptor with close-on-exec set, so that programs started later do not inherit
 * the copy, and wraps it in a TextWriter.
 */
#include "platform/descriptor_writer.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/host_error.h"

namespace platform {

Result<TextWriter> WriterOnDescriptor(HostIo& io, int fd) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        return HostError(-errno, "copy of descriptor " + std::to_string(fd));
    }
    return TextWriter(HostFile(io, copy));
}

}  // namespace platform
