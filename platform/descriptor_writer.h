// A text writer on a descriptor the program was given open, such as standard
// output, for a command that writes a file there instead of to a name.
#pragma once

#include "platform/host_files.h"
#include "platform/host_io.h"
#include "platform/result.h"

namespace platform {

// A writer on a copy of descriptor `fd`: closing the writer closes only the
// copy, so `fd` stays open for the rest of the program. Its Commit flushes
// and closes the copy, reporting a write that failed.
Result<TextWriter> WriterOnDescriptor(HostIo& io, int fd);

}  // namespace platform
