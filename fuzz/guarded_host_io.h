// The real host, watched. Every file the programs create, open for writing,
// delete or rename must lie inside one directory (the drive the run was
// given), and every file they open must be closed again once the run is
// over; anything else is a finding. The disk can also be made to fill up
// after a number of bytes, at a point the input chooses.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/host_io.h"

namespace fuzz {

class GuardedHostIo : public platform::HostIo {
public:
    explicit GuardedHostIo(std::string root) : root_(std::move(root)) {}

    // After `bytes` more bytes have been written, writes fail with `error`;
    // a write that crosses the limit writes what fits first.
    void FailWritesAfter(long bytes, int error) {
        write_budget_ = bytes;
        write_error_ = error;
    }
    bool write_failed() const { return write_failed_; }
    // Files opened and not closed yet.
    std::size_t open_files() const { return open_.size(); }

    int Open(const std::string& path, int flags, mode_t mode) override;
    int Close(int fd) override;
    long PRead(int fd, void* buffer, std::size_t count, off_t offset) override;
    long PWrite(int fd, const void* buffer, std::size_t count, off_t offset) override;
    long Read(int fd, void* buffer, std::size_t count) override;
    long Write(int fd, const void* buffer, std::size_t count) override;
    int FStat(int fd, struct stat* info) override;
    int Stat(const std::string& path, struct stat* info) override;
    int Unlink(const std::string& path) override;
    int Rename(const std::string& from, const std::string& to) override;
    int FSync(int fd) override;
    int ListDirectory(const std::string& path, std::vector<std::string>& names) override;

private:
    // Aborts unless `path` lies inside the root.
    void RequireInside(const std::string& path, const char* operation) const;
    // How much of a write of `count` bytes may go through; -1: none.
    long Allow(std::size_t count);

    platform::HostIo& real_ = platform::RealHostIo();
    std::string root_;
    std::set<int> open_;
    long write_budget_ = -1;  // -1: no limit
    int write_error_ = 0;
    bool write_failed_ = false;
};

}  // namespace fuzz
