// A host that counts: every call goes to the real host and is counted, and
// the syncs are kept in the order they were made, so that a benchmark can
// tell what a run asked of the disk and make the same syncs itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_io.h"

namespace bench {

// Forwards each call to the real host and hands its result back unchanged. Opens, stats, listings,
// seeks, reads and writes raise a counter before the call goes out, so failed calls count too;
// bytes are added afterwards, from the result. Syncs go into one list, which gives both their
// order and their number per kind. Closes, unlinks, renames, truncations, locks and
// ClearNonBlocking pass through without being counted. No member resets the totals, so a separate
// measurement needs a new object.
class CountingHostIo : public platform::HostIo {
public:
    // The kinds of sync, as kept in syncs().
    static constexpr char kFileSync = 'F';
    static constexpr char kDirectorySync = 'D';
    static constexpr char kFileSystemSync = 'S';

    int Open(const std::string& path, int flags, mode_t mode) override {
        ++opens_;
        return real_.Open(path, flags, mode);
    }
    int Close(int fd) override { return real_.Close(fd); }
    long PRead(int fd, void* buffer, std::size_t count, off_t offset) override {
        ++preads_;
        // Positional and sequential reads add to the same read_bytes_; only their call counters
        // are kept apart.
        return Bytes(read_bytes_, real_.PRead(fd, buffer, count, offset));
    }
    long PWrite(int fd, const void* buffer, std::size_t count, off_t offset) override {
        ++pwrites_;
        return Bytes(written_bytes_, real_.PWrite(fd, buffer, count, offset));
    }
    long Read(int fd, void* buffer, std::size_t count) override {
        ++reads_;
        return Bytes(read_bytes_, real_.Read(fd, buffer, count));
    }
    long Write(int fd, const void* buffer, std::size_t count) override {
        ++writes_;
        return Bytes(written_bytes_, real_.Write(fd, buffer, count));
    }
    int FStat(int fd, struct stat* info) override {
        // FStat and Stat share this counter.
        ++stats_;
        return real_.FStat(fd, info);
    }
    int Stat(const std::string& path, struct stat* info) override {
        ++stats_;
        return real_.Stat(path, info);
    }
    int Unlink(const std::string& path) override { return real_.Unlink(path); }
    int Rename(const std::string& from, const std::string& to) override {
        return real_.Rename(from, to);
    }
    int FSync(int fd) override {
        // Noted before the call, so a sync that fails still keeps its place in the list.
        syncs_.push_back(kFileSync);
        return real_.FSync(fd);
    }
    int FTruncate(int fd, off_t length) override { return real_.FTruncate(fd, length); }
    off_t Seek(int fd, off_t offset) override {
        ++seeks_;
        return real_.Seek(fd, offset);
    }
    int SyncDirectory(const std::string& path) override {
        syncs_.push_back(kDirectorySync);
        return real_.SyncDirectory(path);
    }
    int SyncFileSystem(int fd) override {
        syncs_.push_back(kFileSystemSync);
        return real_.SyncFileSystem(fd);
    }
    int LockFile(int fd) override { return real_.LockFile(fd); }
    int ClearNonBlocking(int fd, int open_flags) override {
        return real_.ClearNonBlocking(fd, open_flags);
    }
    int ListDirectory(const std::string& path, std::vector<std::string>& names) override {
        ++listings_;
        return real_.ListDirectory(path, names);
    }

    // This is the live list: a sync made through this host while a caller walks it can reallocate
    // the vector and invalidate the iterators.
    const std::vector<char>& syncs() const { return syncs_; }
    // Counted afresh from the list each time; a kind that was not recorded gives 0.
    int Syncs(char kind) const {
        int n = 0;
        for (char made : syncs_)
            n += made == kind ? 1 : 0;
        return n;
    }

    // One line: the calls by kind, the bytes moved and the syncs.
    std::string Summary() const {
        return std::to_string(opens_) + " open, " + std::to_string(stats_) + " stat, " +
               std::to_string(listings_) + " listing, " + std::to_string(preads_) + " pread + " +
               std::to_string(reads_) + " read (" + std::to_string(read_bytes_) + " bytes), " +
               std::to_string(seeks_) + " seek, " + std::to_string(pwrites_) + " pwrite + " +
               std::to_string(writes_) + " write (" + std::to_string(written_bytes_) +
               " bytes), syncs: " + std::to_string(Syncs(kFileSync)) + " file, " +
               std::to_string(Syncs(kDirectorySync)) + " directory, " +
               std::to_string(Syncs(kFileSystemSync)) + " file system";
    }

private:
    // Adds only a positive result, since a negative one would wrap to a huge unsigned number.
    // Results of 4096, 100, 0 and -1 add 4196 in all, and each goes back to the caller as it came.
    static long Bytes(std::uint64_t& total, long result) {
        if (result > 0)
            total += static_cast<std::uint64_t>(result);
        return result;
    }

    platform::HostIo& real_ = platform::RealHostIo();
    int opens_ = 0;
    int stats_ = 0;
    int listings_ = 0;
    int preads_ = 0;
    int pwrites_ = 0;
    int reads_ = 0;
    int seeks_ = 0;
    int writes_ = 0;
    std::uint64_t read_bytes_ = 0;
    std::uint64_t written_bytes_ = 0;
    std::vector<char> syncs_;
};

}  // namespace bench
