// Writing a whole buffer through host calls that may each take only part of
// it.
//
// A write to a file, a pipe or a device can take fewer bytes than it is
// offered; the rest is offered again until all of it is taken. A write that
// takes nothing at all means different things: a regular file that takes
// nothing has no room left, while a printer port that takes nothing now may
// take the rest a moment later. So the caller says what a write that took
// nothing means, and this loop is the one place that writes everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/host_io.h"
#include "platform/result.h"

namespace platform {

// One write of the rest: how many of its first bytes were taken (0: none
// this time), or why the write failed.
using WriteStep = std::function<Result<std::size_t>(std::string_view rest)>;
// Called after a write that took nothing: Ok to offer the rest again, or
// the error to give up with.
using StalledWrite = std::function<Status()>;

// Offers `bytes` to `step` until all of them are taken; stops at the first
// failure of a step or of `stalled`.
Status WriteAll(std::string_view bytes, const WriteStep& step, const StalledWrite& stalled);

// All of `bytes` into the host file `fd` at its current position, or at
// `offset` without moving it. A failed write is the host's error
// ("write <what>: ..."; "write: ..." when `what` is empty); a write that
// takes nothing is a full disk.
Status WriteAllToFile(HostIo& io, int fd, std::string_view bytes, const std::string& what);
Status WriteAllToFileAt(HostIo& io, int fd, std::uint64_t offset, std::string_view bytes,
                        const std::string& what);

}  // namespace platform
