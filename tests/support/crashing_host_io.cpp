/*
 * Passes file calls on to the real host while counting the changes to the disk, and makes them
 * fail from a planned change on. Calls that change file contents or names ask Change first and
 * reach the real host only if it returns 0, so a refused change leaves the disk untouched. The
 * other calls, apart from closing, only check whether the process counts as dead. Syncs record
 * file bytes by inode and names by directory, two separate records that Restart joins to rebuild
 * the disk after a power cut.
 */
#include "support/crashing_host_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened reads as empty, the same as an empty one.
std::string ReadPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The entries of a directory with their kind, without "." and "..".
std::vector<std::pair<std::string, struct stat>> Entries(const std::string& dir) {
    std::vector<std::pair<std::string, struct stat>> entries;
    DIR* listing = ::opendir(dir.c_str());
    if (listing == nullptr) {
        return entries;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat info {};
        // lstat describes a symbolic link itself, so a link is neither a regular file nor a
        // directory to the callers, and the walk in KeepEverything cannot follow one into a loop.
        // An entry that is gone by now is left out.
        if (::lstat((dir + "/" + name).c_str(), &info) == 0) {
            entries.emplace_back(name, info);
        }
    }
    ::closedir(listing);
    return entries;
}

}  // namespace

CrashingHostIo::CrashingHostIo(std::string root) : root_(std::move(root)) {
    KeepEverything();
}

void CrashingHostIo::FailAt(long n, Fault fault) {
    // Counted from the changes made so far: after 5 changes, n = 1 gives 6, and Change raises its
    // counter to 6 before it compares.
    fail_at_ = changes_ + n;
    fault_ = fault;
    struck_ = false;
    room_ = 0;
}

bool CrashingHostIo::Dead() const {
    return struck_ && (fault_ == Fault::Kill || fault_ == Fault::PowerCut);
}

// Must be called before the real operation, once per change. Calls made after death return before
// the counter moves, so the count stops at the fatal change. Overwrites that grow nothing count
// too.
int CrashingHostIo::Change(off_t grows, off_t frees) {
    if (Dead()) {
        return EIO;
    }
    ++changes_;
    if (fault_ == Fault::None || changes_ < fail_at_) {
        return 0;
    }
    switch (fault_) {
        case Fault::DiskFull:
            // Room freed is added before growth is judged. After a truncation that frees 100
            // bytes, a write growing a file by 60 passes and leaves 40; one growing it by 50 then
            // fails whole, and the 40 stay for a smaller write.
            room_ += frees;
            if (grows <= 0) {
                return 0;
            }
            if (grows <= room_) {
                room_ -= grows;
                return 0;
            }
            struck_ = true;
            return ENOSPC;
        case Fault::IoError:
            // Later changes get here too, as the counter is then past the planned number, and they
            // must succeed.
            if (changes_ != fail_at_) {
                return 0;
            }
            struck_ = true;
            return EIO;
        case Fault::Kill:
        case Fault::PowerCut:
            struck_ = true;
            return EIO;
        case Fault::None:
            break;
    }
    return 0;
}

void CrashingHostIo::KeepFile(ino_t inode, const std::string& path) {
    synced_bytes_[inode] = ReadPath(path);
}

void CrashingHostIo::KeepDirectory(const std::string& dir) {
    std::map<std::string, ino_t>& names = synced_names_[dir];
    // Starting afresh drops names removed or renamed away since the last sync, which must not come
    // back after a power cut.
    names.clear();
    for (const auto& [name, info] : Entries(dir)) {
        // Only regular files are recorded; Restart neither removes nor recreates subdirectories.
        if (S_ISREG(info.st_mode)) {
            names[name] = info.st_ino;
        }
    }
}

void CrashingHostIo::KeepEverything() {
    // A work list instead of recursion: each directory found is added and handled in a later
    // round.
    std::vector<std::string> dirs{root_};
    while (!dirs.empty()) {
        const std::string dir = dirs.back();
        dirs.pop_back();
        KeepDirectory(dir);
        for (const auto& [name, info] : Entries(dir)) {
            if (S_ISDIR(info.st_mode)) {
                dirs.push_back(dir + "/" + name);
            } else if (S_ISREG(info.st_mode)) {
                KeepFile(info.st_ino, dir + "/" + name);
            }
        }
    }
}

void CrashingHostIo::Restart() {
    // A power cut that was planned but never reached leaves the disk alone.
    if (fault_ == Fault::PowerCut && struck_) {
        for (const auto& [dir, names] : synced_names_) {
            // Entries returns a finished list, so removing files inside the loop does not disturb
            // a directory still being read.
            for (const auto& [name, info] : Entries(dir)) {
                if (S_ISREG(info.st_mode)) {
                    ::unlink((dir + "/" + name).c_str());
                }
            }
            // Names and bytes meet through the inode. If a new file was renamed over an old one
            // without a directory sync, the name still leads to the old inode and its old bytes
            // return. A name synced for a file whose own bytes never were comes back as an empty
            // file.
            for (const auto& [name, inode] : names) {
                std::ofstream out(dir + "/" + name, std::ios::binary);
                const auto bytes = synced_bytes_.find(inode);
                if (bytes != synced_bytes_.end()) {
                    out << bytes->second;
                }
            }
        }
        // What the restarted machine finds is on the disk for good; the
        // inodes of the files written back are new.
        synced_bytes_.clear();
        synced_names_.clear();
        KeepEverything();
    }
    // Calls work again from here, but the change counter runs on; FailAt counts from its current
    // value.
    fault_ = Fault::None;
    struck_ = false;
}

int CrashingHostIo::Open(const std::string& path, int flags, mode_t mode) {
    if (Dead()) {
        return -EIO;
    }
    // Only a truncating open counts as a change, even when the file does not exist yet and nothing
    // is freed. Creating a file without O_TRUNC is not counted.
    if ((flags & O_TRUNC) != 0) {
        struct stat info {};
        const off_t frees = ::stat(path.c_str(), &info) == 0 ? info.st_size : 0;
        if (const int error = Change(0, frees); error != 0) {
            return -error;
        }
    }
    return real_.Open(path, flags, mode);
}

int CrashingHostIo::Close(int fd) {
    return real_.Close(fd);  // a dead process's files close too
}

long CrashingHostIo::PRead(int fd, void* buffer, std::size_t count, off_t offset) {
    if (Dead()) {
        return -EIO;
    }
    return real_.PRead(fd, buffer, count, offset);
}

long CrashingHostIo::PWrite(int fd, const void* buffer, std::size_t count, off_t offset) {
    struct stat info {};
    const off_t end = offset + static_cast<off_t>(count);
    // Only bytes past the present end count as growth: 20 bytes at offset 90 of a 100-byte file
    // grow it by 10.
    const off_t grows = ::fstat(fd, &info) == 0 && end > info.st_size ? end - info.st_size : 0;
    if (const int error = Change(grows); error != 0) {
        return -error;
    }
    return real_.PWrite(fd, buffer, count, offset);
}

long CrashingHostIo::Read(int fd, void* buffer, std::size_t count) {
    if (Dead()) {
        return -EIO;
    }
    return real_.Read(fd, buffer, count);
}

off_t CrashingHostIo::Seek(int fd, off_t offset) {
    if (Dead()) {
        return -EIO;
    }
    return real_.Seek(fd, offset);
}

long CrashingHostIo::Write(int fd, const void* buffer, std::size_t count) {
    struct stat info {};
    const bool appends = (::fcntl(fd, F_GETFL) & O_APPEND) != 0;
    const off_t size = ::fstat(fd, &info) == 0 ? info.st_size : 0;
    // With O_APPEND the write lands at the end wherever the position stands. A descriptor that
    // cannot seek gives -1 here, and the next line then uses the size instead.
    const off_t at = appends ? size : ::lseek(fd, 0, SEEK_CUR);
    const off_t end = (at < 0 ? size : at) + static_cast<off_t>(count);
    const off_t grows = end > size ? end - size : 0;
    if (const int error = Change(grows); error != 0) {
        return -error;
    }
    return real_.Write(fd, buffer, count);
}

int CrashingHostIo::FStat(int fd, struct stat* info) {
    if (Dead()) {
        return -EIO;
    }
    return real_.FStat(fd, info);
}

int CrashingHostIo::Stat(const std::string& path, struct stat* info) {
    if (Dead()) {
        return -EIO;
    }
    return real_.Stat(path, info);
}

int CrashingHostIo::Unlink(const std::string& path) {
    struct stat info {};
    const off_t frees = ::stat(path.c_str(), &info) == 0 ? info.st_size : 0;
    if (const int error = Change(0, frees); error != 0) {
        return -error;
    }
    return real_.Unlink(path);
}

int CrashingHostIo::Rename(const std::string& from, const std::string& to) {
    if (const int error = Change(0); error != 0) {
        return -error;
    }
    return real_.Rename(from, to);
}

int CrashingHostIo::FSync(int fd) {
    if (Dead()) {
        return -EIO;
    }
    const int synced = real_.FSync(fd);
    struct stat info {};
    // Bytes are kept only after the real sync succeeded. The file's name is not kept here: a new
    // file also needs its directory synced to survive a power cut.
    if (synced == 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // The descriptor may be open for writing only: read the file anew.
        KeepFile(info.st_ino, "/proc/self/fd/" + std::to_string(fd));
    }
    return synced;
}

int CrashingHostIo::FTruncate(int fd, off_t length) {
    struct stat info {};
    const off_t size = ::fstat(fd, &info) == 0 ? info.st_size : 0;
    // At most one of the two amounts is above zero, since a length can lengthen the file or
    // shorten it, not both.
    if (const int error = Change(length > size ? length - size : 0,
                                 size > length ? size - length : 0);
        error != 0) {
        return -error;
    }
    return real_.FTruncate(fd, length);
}

int CrashingHostIo::ListDirectory(const std::string& path, std::vector<std::string>& names) {
    if (Dead()) {
        return -EIO;
    }
    return real_.ListDirectory(path, names);
}

int CrashingHostIo::SyncDirectory(const std::string& path) {
    if (Dead()) {
        return -EIO;
    }
    // The sync is only recorded, not passed to the real host, and it covers names alone; file
    // bytes are kept by FSync or SyncFileSystem.
    KeepDirectory(path);
    return 0;
}

// The descriptor is ignored: whichever file is named, everything under the root is kept, bytes and
// names.
int CrashingHostIo::SyncFileSystem(int) {
    if (Dead()) {
        return -EIO;
    }
    KeepEverything();
    return 0;
}

int CrashingHostIo::LockFile(int fd) {
    if (Dead()) {
        return -EIO;
    }
    return real_.LockFile(fd);
}
