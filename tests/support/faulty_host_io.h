// A host that fails on purpose: the real host's calls, except that an open
// can be made to fail, and writes can run into a full disk or an I/O error
// after a given number of bytes.
#pragma once

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/host_io.h"

class FaultyHostIo : public platform::HostIo {
public:
    // Opens whose path contains `fragment` fail with `error`.
    void FailOpen(const std::string& fragment, int error = EACCES) {
        fail_open_ = fragment;
        open_error_ = error;
    }
    // The `n`th open from now on (1: the next one) fails with `error`; the
    // opens before and after it go through.
    void FailNthOpen(int n, int error) {
        opens_until_failure_ = n;
        nth_open_error_ = error;
    }
    // After `bytes` more bytes have been written (by any write), writes fail
    // with `error` (ENOSPC: disk full, EIO: an I/O error). A write that
    // crosses the limit writes what fits first, as a real disk does.
    void FailWritesAfter(long bytes, int error = ENOSPC) {
        write_budget_ = bytes;
        write_error_ = error;
    }
    void Heal() {
        fail_open_.clear();
        opens_until_failure_ = 0;
        write_budget_ = -1;
    }
    long bytes_written() const { return bytes_written_; }
    int opens() const { return opens_; }  // opens asked for, failed ones included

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
    // How much of a write of `count` bytes may go through; -1: fail it.
    long Allow(std::size_t count);

    std::string fail_open_;
    int open_error_ = EACCES;
    int opens_until_failure_ = 0;  // 0: none planned
    int nth_open_error_ = EACCES;
    int opens_ = 0;
    long write_budget_ = -1;  // -1: no limit
    int write_error_ = ENOSPC;
    long bytes_written_ = 0;
};
