// The real host with a disk that can fill up: every call goes to the real
// host, except that after a given number of bytes writes fail with a chosen
// error (ENOSPC: disk full, EIO: an I/O error). A write that crosses the
// limit writes what fits first, as a real disk does.
//
// Hosts that fail or watch other calls as well derive from this one and
// override those calls, handing them on here. Header only and free of the
// test framework, so that the fuzz targets use it too.
#pragma once

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/host_io.h"

class FillingDiskHostIo : public platform::HostIo {
public:
    // After `bytes` more bytes have been written (by any write), writes fail
    // with `error`.
    void FailWritesAfter(long bytes, int error = ENOSPC) {
        write_budget_ = bytes;
        write_error_ = error;
    }
    // Writes go through again, however many bytes.
    void LiftWriteLimit() { write_budget_ = -1; }

    long bytes_written() const { return bytes_written_; }
    // True once a write has been refused for the limit.
    bool write_failed() const { return write_failed_; }

    int Open(const std::string& path, int flags, mode_t mode) override {
        return real_.Open(path, flags, mode);
    }
    int Close(int fd) override { return real_.Close(fd); }
    long PRead(int fd, void* buffer, std::size_t count, off_t offset) override {
        return real_.PRead(fd, buffer, count, offset);
    }
    long PWrite(int fd, const void* buffer, std::size_t count, off_t offset) override {
        const long allowed = Allow(count);
        if (allowed < 0)
            return -write_error_;
        return Spent(real_.PWrite(fd, buffer, static_cast<std::size_t>(allowed), offset));
    }
    long Read(int fd, void* buffer, std::size_t count) override {
        return real_.Read(fd, buffer, count);
    }
    long Write(int fd, const void* buffer, std::size_t count) override {
        const long allowed = Allow(count);
        if (allowed < 0)
            return -write_error_;
        return Spent(real_.Write(fd, buffer, static_cast<std::size_t>(allowed)));
    }
    int FStat(int fd, struct stat* info) override { return real_.FStat(fd, info); }
    int Stat(const std::string& path, struct stat* info) override {
        return real_.Stat(path, info);
    }
    int Unlink(const std::string& path) override { return real_.Unlink(path); }
    int Rename(const std::string& from, const std::string& to) override {
        return real_.Rename(from, to);
    }
    int FSync(int fd) override { return real_.FSync(fd); }
    int FTruncate(int fd, off_t length) override { return real_.FTruncate(fd, length); }
    int ListDirectory(const std::string& path, std::vector<std::string>& names) override {
        return real_.ListDirectory(path, names);
    }

private:
    // How much of a write of `count` bytes may go through; -1: none.
    long Allow(std::size_t count) {
        if (write_budget_ < 0)
            return static_cast<long>(count);
        if (write_budget_ == 0) {
            write_failed_ = true;
            return -1;
        }
        return std::min<long>(write_budget_, static_cast<long>(count));
    }
    // Counts what a write wrote against the limit; returns its result.
    long Spent(long written) {
        if (written > 0) {
            bytes_written_ += written;
            if (write_budget_ >= 0)
                write_budget_ -= written;
        }
        return written;
    }

    platform::HostIo& real_ = platform::RealHostIo();
    long write_budget_ = -1;  // -1: no limit
    int write_error_ = ENOSPC;
    long bytes_written_ = 0;
    bool write_failed_ = false;
};
