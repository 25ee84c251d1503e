// The real host behind HostIo: POSIX calls, interrupted calls retried.
#include "platform/host_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

int HostIo::FTruncate(int fd, off_t length) {
    for (;;) {
        if (::ftruncate(fd, length) == 0)
            return 0;
        if (errno != EINTR)
            return -errno;
    }
}

off_t HostIo::Seek(int fd, off_t offset) {
    const off_t at = ::lseek(fd, offset, SEEK_SET);
    return at < 0 ? -errno : at;
}

int HostIo::SyncDirectory(const std::string& path) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -errno;
    int result = 0;
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            // Some file systems cannot sync a directory; their entries are
            // then as durable as they get.
            if (errno != EINVAL && errno != EROFS)
                result = -errno;
            break;
        }
    }
    ::close(fd);
    return result;
}

int HostIo::SyncFileSystem(int fd) {
    return ::syncfs(fd) == 0 ? 0 : -errno;
}

int HostIo::LockFile(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    // A lock of the open file itself rather than of the process: it holds
    // against another descriptor of the same process too, and closing some
    // other descriptor of the file does not drop it.
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return 0;
        if (errno != EINTR)
            return -errno;
    }
}

int HostIo::ClearNonBlocking(int fd, int open_flags) {
    // The call takes the status flags alone (O_APPEND and O_NONBLOCK among
    // the ones an open here gives) and leaves the access mode and the rest
    // as the open made them.
    return ::fcntl(fd, F_SETFL, open_flags & ~O_NONBLOCK) == 0 ? 0 : -errno;
}

namespace {

template <class Call>
long Retry(Call call) {
    for (;;) {
        const long result = call();
        if (result >= 0)
            return result;
        if (errno != EINTR)
            return -errno;
    }
}

class PosixHostIo : public HostIo {
public:
    int Open(const std::string& path, int flags, mode_t mode) override {
        return static_cast<int>(Retry(
            [&] { return static_cast<long>(::open(path.c_str(), flags | O_CLOEXEC, mode)); }));
    }
    int Close(int fd) override { return ::close(fd) == 0 ? 0 : -errno; }
    long PRead(int fd, void* buffer, std::size_t count, off_t offset) override {
        return Retry([&] { return static_cast<long>(::pread(fd, buffer, count, offset)); });
    }
    long PWrite(int fd, const void* buffer, std::size_t count, off_t offset) override {
        return Retry([&] { return static_cast<long>(::pwrite(fd, buffer, count, offset)); });
    }
    long Read(int fd, void* buffer, std::size_t count) override {
        return Retry([&] { return static_cast<long>(::read(fd, buffer, count)); });
    }
    long Write(int fd, const void* buffer, std::size_t count) override {
        return Retry([&] { return static_cast<long>(::write(fd, buffer, count)); });
    }
    int FStat(int fd, struct stat* info) override { return ::fstat(fd, info) == 0 ? 0 : -errno; }
    int Stat(const std::string& path, struct stat* info) override {
        return ::stat(path.c_str(), info) == 0 ? 0 : -errno;
    }
    int Unlink(const std::string& path) override {
        return ::unlink(path.c_str()) == 0 ? 0 : -errno;
    }
    int Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
    }
    int FSync(int fd) override {
        return static_cast<int>(Retry([&] { return static_cast<long>(::fsync(fd)); }));
    }
    int ListDirectory(const std::string& path, std::vector<std::string>& names) override {
        names.clear();
        DIR* dir = ::opendir(path.c_str());
        if (dir == nullptr)
            return -errno;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
        std::sort(names.begin(), names.end());
        return 0;
    }
};

}  // namespace

HostIo& RealHostIo() {
    static PosixHostIo io;
    return io;
}

}  // namespace platform
