// The real host under one directory, with a fault at the Nth change of the
// disk: a disk that is full from there on, one I/O error, a kill or a power
// cut.
//
// A change is a write, a truncation, a removal or a rename. From the
// planned change on:
//   * DiskFull: no room is left: a write that would make a file longer
//     fails with ENOSPC, unless truncations and removals since have freed
//     room enough; writes inside a file always work, as on a real disk.
//   * IoError: that one change fails with EIO; the ones after it work.
//   * Kill: that change and every call after it fail with EIO, as if the
//     process had died there; what it wrote before stays as it is.
//   * PowerCut: as Kill, and `Restart` then puts back the disk a machine
//     finds after the power comes back: a file holds only what was synced
//     (fsync of the file, or a sync of the whole file system) and the names
//     of a directory are those of its last sync. Files that were there when
//     the host was made count as synced.
//
// `Restart` after a Kill leaves the disk as it is.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/host_io.h"

class CrashingHostIo : public platform::HostIo {
public:
    enum class Fault { None, DiskFull, IoError, Kill, PowerCut };

    // `root`: the directory whose files the power-cut model keeps; what is
    // there now is on the disk for good.
    explicit CrashingHostIo(std::string root);

    // The fault at change `n` (1: the next change).
    void FailAt(long n, Fault fault);
    long changes() const { return changes_; }
    // True once the planned fault has happened.
    bool struck() const { return struck_; }
    // The program is gone: its files are what a restarted machine finds.
    void Restart();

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
    int FTruncate(int fd, off_t length) override;
    off_t Seek(int fd, off_t offset) override;
    int ListDirectory(const std::string& path, std::vector<std::string>& names) override;
    int SyncDirectory(const std::string& path) override;
    int SyncFileSystem(int fd) override;
    int LockFile(int fd) override;

private:
    // True when the process is dead: every call fails.
    bool Dead() const;
    // Counts a change; the error it must fail with, or 0. `grows`: by how
    // many bytes the change makes a file longer; `frees`: how many it frees.
    int Change(off_t grows, off_t frees = 0);

    // The synced state: the bytes of each file (by inode) and the names of
    // each directory under the root.
    void KeepFile(ino_t inode, const std::string& path);
    void KeepDirectory(const std::string& dir);
    void KeepEverything();

    platform::HostIo& real_ = platform::RealHostIo();
    std::string root_;
    long changes_ = 0;
    long fail_at_ = 0;
    Fault fault_ = Fault::None;
    bool struck_ = false;
    off_t room_ = 0;  // freed since the disk became full
    std::map<ino_t, std::string> synced_bytes_;
    std::map<std::string, std::map<std::string, ino_t>> synced_names_;  // by directory
};
