// The real host, watched. Every file the programs create, open for writing,
// delete or rename must lie inside one directory (the drive the run was
// given), and every file they open must be closed again once the run is
// over; anything else is a finding. The disk can also be made to fill up
// after a number of bytes, at a point the input chooses.
#pragma once

#include <set>
#include <string>

#include "tests/support/filling_disk_host_io.h"

namespace fuzz {

// The disk filling up comes from FillingDiskHostIo (FailWritesAfter,
// write_failed); this host adds the watch over paths and open files.
class GuardedHostIo : public FillingDiskHostIo {
public:
    explicit GuardedHostIo(std::string root) : root_(std::move(root)) {}

    // Files opened and not closed yet.
    std::size_t open_files() const { return open_.size(); }

    int Open(const std::string& path, int flags, mode_t mode) override;
    int Close(int fd) override;
    int Unlink(const std::string& path) override;
    int Rename(const std::string& from, const std::string& to) override;

private:
    // Aborts unless `path` lies inside the root.
    void RequireInside(const std::string& path, const char* operation) const;

    std::string root_;
    std::set<int> open_;
};

}  // namespace fuzz
