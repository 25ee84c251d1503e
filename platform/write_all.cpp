/*
 * One loop offers a buffer to a step until nothing is left, and both file writers run on it. They
 * pass a host call to ToFile, which turns its count or negative code into a Result for WriteAll.
 */
#include "platform/write_all.h"

#include <sys/types.h>

#include "platform/host_error.h"

namespace platform {
namespace {

std::string WriteLabel(const std::string& what) {
    return what.empty() ? std::string("write") : "write " + what;
}

// Writes to a regular file: a host failure is its error, and a write that
// takes nothing leaves no hope that the next one takes more.
Status ToFile(std::string_view bytes, const std::string& what,
              const std::function<long(std::string_view rest, std::size_t done)>& write) {
    std::size_t done = 0;
    return WriteAll(
        bytes,
        [&](std::string_view rest) -> Result<std::size_t> {
            const long n = write(rest, done);
            // Tested before the cast: a negative n would become a huge count, and WriteAll would
            // take the whole rest as written.
            if (n < 0)
                return HostError(static_cast<int>(n), WriteLabel(what));
            done += static_cast<std::size_t>(n);
            return static_cast<std::size_t>(n);
        },
        [&]() -> Status { return Error{Fault::DiskFull, WriteLabel(what) + ": nothing written"}; });
}

}  // namespace

Status WriteAll(std::string_view bytes, const WriteStep& step, const StalledWrite& stalled) {
    while (!bytes.empty()) {
        const Result<std::size_t> taken = step(bytes);
        if (!taken.ok())
            return taken.error();
        if (taken.value() > 0) {
            // Capped because remove_prefix beyond the view's size is undefined.
            bytes.remove_prefix(taken.value() < bytes.size() ? taken.value() : bytes.size());
            continue;
        }
        // On Ok the same bytes are offered again at once, so any waiting or retry limit belongs in
        // `stalled`.
        if (Status go_on = stalled(); !go_on.ok())
            return go_on;
    }
    return Status::Ok();
}

Status WriteAllToFile(HostIo& io, int fd, std::string_view bytes, const std::string& what) {
    return ToFile(bytes, what, [&](std::string_view rest, std::size_t) {
        return io.Write(fd, rest.data(), rest.size());
    });
}

Status WriteAllToFileAt(HostIo& io, int fd, std::uint64_t offset, std::string_view bytes,
                        const std::string& what) {
    return ToFile(bytes, what, [&](std::string_view rest, std::size_t done) {
        // With offset 100 and 4 bytes already taken, the rest goes to 104.
        return io.PWrite(fd, rest.data(), rest.size(), static_cast<off_t>(offset + done));
    });
}

}  // namespace platform
