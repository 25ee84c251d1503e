// The narrow set of host system calls behind every file the programs touch.
//
// Everything that reads or writes the host's files goes through one `HostIo`
// object, so that tests can put a failing one in its place (a disk that fills
// up after N bytes, a file that will not open) and check that nothing the
// programs had written before is damaged. Each call returns what the POSIX
// call returns, with failures as -errno instead of -1 and errno.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class HostIo {
public:
    virtual ~HostIo() = default;

    virtual int Open(const std::string& path, int flags, mode_t mode) = 0;  // fd or -errno
    virtual int Close(int fd) = 0;
    virtual long PRead(int fd, void* buffer, std::size_t count, off_t offset) = 0;
    virtual long PWrite(int fd, const void* buffer, std::size_t count, off_t offset) = 0;
    virtual long Read(int fd, void* buffer, std::size_t count) = 0;
    virtual long Write(int fd, const void* buffer, std::size_t count) = 0;
    virtual int FStat(int fd, struct stat* info) = 0;
    virtual int Stat(const std::string& path, struct stat* info) = 0;
    virtual int Unlink(const std::string& path) = 0;
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    virtual int FSync(int fd) = 0;
    // Cuts the file to `length` bytes. Hosts that only watch or fail other
    // calls may leave this to the real call on the same descriptor.
    virtual int FTruncate(int fd, off_t length);
    // Makes the next Read of `fd` begin `offset` bytes from the file's
    // start: the offset, or -errno (-ESPIPE for a pipe or a device, which
    // has no place to go to). The real call by default.
    virtual off_t Seek(int fd, off_t offset);
    // Makes the directory's own entries durable: the files created, renamed
    // or removed in it survive a power cut only after this. The real call
    // by default.
    virtual int SyncDirectory(const std::string& path);
    // Makes everything written to the file system that holds `fd` durable,
    // in one call however many files were written. The real call by default.
    virtual int SyncFileSystem(int fd);
    // Takes a write lock on the whole file without waiting: 0, or -EAGAIN
    // (or -EACCES) while another open of the file holds one, in this
    // process or another. The lock goes with the descriptor's close. The
    // real call by default.
    virtual int LockFile(int fd);
    // Makes reads and writes on `fd` wait again after an open with
    // O_NONBLOCK (which the programs use so that opening a FIFO or a device
    // cannot hang). `open_flags` are the flags of that open: the file's
    // status flags are set to them without O_NONBLOCK in one call, with no
    // call to ask for them first. The real call by default.
    virtual int ClearNonBlocking(int fd, int open_flags);
    // The names in a directory, sorted, without "." and "..", or -errno.
    virtual int ListDirectory(const std::string& path, std::vector<std::string>& names) = 0;
};

// The real host.
HostIo& RealHostIo();

}  // namespace platform
