// DOS names on the host's directories: resolving them, the kept directory
// listings, and opening, replacing and removing the files they name.
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/host_error.h"
#include "platform/replace_host_file.h"
#include "platform/text.h"
#include "platform/write_all.h"

namespace platform {
namespace {

// What one read of ReadAll asks for.
constexpr std::size_t kReadStep = 64 * 1024;

// A directory's path with one more part: "/" and "home" give "/home".
std::string JoinPath(const std::string& dir, const std::string& part) {
    return dir.back() == '/' ? dir + part : dir + "/" + part;
}

bool IsDirectory(HostIo& io, const std::string& path) {
    struct stat info {};
    return io.Stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// --- DosFileSystem ---

DosFileSystem::DosFileSystem(const HostSettings& settings, HostIo& io)
    : settings_(settings), io_(io) {}

Result<std::string> DosFileSystem::Resolve(std::string_view dos_path, bool for_create) const {
    if (dos_path.empty())
        return Error{Fault::BadName, "empty file name"};
    // No DOS name holds a zero byte; the host would end the name there and
    // find another file.
    if (dos_path.find('\0') != std::string_view::npos)
        return Error{Fault::BadName, "a zero byte in the file name"};
    // A name that begins with "/" is a path of this machine: its parts are
    // looked up from the host's root as every other name's are from its
    // drive's directory ("\SW" and "C:/SW" stay on drive C:).
    const bool host_path = dos_path.front() == '/';
    char letter = 'C';
    if (dos_path.size() >= 2 && dos_path[1] == ':' &&
        std::isalpha(static_cast<unsigned char>(dos_path[0]))) {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(dos_path[0])));
        dos_path.remove_prefix(2);
    }
    const std::string root =
        host_path ? std::string("/") : settings_.drives[static_cast<std::size_t>(letter - 'A')];
    const auto not_ready = [&] {
        return Error{Fault::DriveNotReady, std::string("drive ") + letter + ": is not ready"};
    };
    if (root.empty())
        return not_ready();

    // The parts of the path, with "." and ".." followed inside the drive.
    std::vector<std::string> parts;
    std::string part;
    auto end_part = [&] {
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (char c : dos_path) {
        if (c == '\\' || c == '/') {
            end_part();
        } else {
            part.push_back(c);
        }
    }
    end_part();
    if (parts.empty()) {
        if (!IsDirectory(io_, root))
            return not_ready();
        return root;
    }

    // Each part is looked up in the kept listing of the directory it is in;
    // bringing that listing up to date also shows whether the directory is
    // there and is one, so no other look at the host is needed.
    std::string path = root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const std::string& wanted = parts[i];
        const std::string capitals = ToCapitals(wanted);
        int error = 0;
        bool directory = false;
        const DirectoryListing* listing = Listing(path, error, directory);
        std::string found;
        if (listing != nullptr) {
            const auto group = listing->by_capitals.find(capitals);
            if (group != listing->by_capitals.end()) {
                // An exact match wins. Otherwise the name that sorts first
                // is taken, the same choice on every host; of the names
                // that differ only in case the one in capitals sorts first,
                // so it is taken where there is one.
                const std::vector<std::string>& names = group->second;
                found = std::find(names.begin(), names.end(), wanted) != names.end()
                            ? wanted
                            : names.front();
            }
        } else if (!directory) {
            if (i == 0)
                return not_ready();
            // The name was found in its parent but is no directory (or has
            // gone since).
            return Error{Fault::PathNotFound, path + " is not a directory"};
        } else {
            // A directory that may be searched but not read: a name written
            // exactly as it is there, or in capitals, is still found.
            struct stat info {};
            if (io_.Stat(JoinPath(path, wanted), &info) == 0) {
                found = wanted;
            } else if (io_.Stat(JoinPath(path, capitals), &info) == 0) {
                found = capitals;
            } else {
                return HostError(error, "directory " + path);
            }
        }
        if (found.empty()) {
            if (!last)
                return Error{Fault::PathNotFound, "no directory " + wanted + " in " + path};
            if (!for_create)
                return Error{Fault::NotFound, "no file " + wanted + " in " + path};
            found = capitals;
        }
        path = JoinPath(path, found);
    }
    return path;
}

const DosFileSystem::DirectoryListing* DosFileSystem::Listing(const std::string& dir, int& error,
                                                              bool& directory) const {
    struct stat info {};
    const int got = io_.Stat(dir, &info);
    directory = got == 0 && S_ISDIR(info.st_mode);
    if (!directory) {
        listings_.erase(dir);
        error = got < 0 ? got : -ENOTDIR;
        return nullptr;
    }
    DirectoryListing& kept = listings_[dir];
    if (kept.listed && kept.device == info.st_dev && kept.inode == info.st_ino &&
        kept.modified.tv_sec == info.st_mtim.tv_sec &&
        kept.modified.tv_nsec == info.st_mtim.tv_nsec)
        return &kept;
    std::vector<std::string> names;
    if (const int listed = io_.ListDirectory(dir, names); listed < 0) {
        listings_.erase(dir);
        error = listed;
        return nullptr;
    }
    // The names come sorted, so each group is in sorted order too.
    kept.by_capitals.clear();
    for (std::string& name : names) {
        std::vector<std::string>& group = kept.by_capitals[ToCapitals(name)];
        group.push_back(std::move(name));
    }
    kept.device = info.st_dev;
    kept.inode = info.st_ino;
    kept.modified = info.st_mtim;
    kept.listed = true;
    return &kept;
}

void DosFileSystem::NoteCreated(const std::string& host_path) const {
    const std::size_t slash = host_path.rfind('/');
    if (slash == std::string::npos)
        return;
    const std::string dir = host_path.substr(0, slash);
    const auto kept = listings_.find(dir);
    if (kept == listings_.end())
        return;
    // The directory's time after this change, so that the next lookup does
    // not take the change for another program's.
    struct stat info {};
    if (io_.Stat(dir, &info) != 0 || info.st_dev != kept->second.device ||
        info.st_ino != kept->second.inode) {
        listings_.erase(kept);
        return;
    }
    const std::string name = host_path.substr(slash + 1);
    std::vector<std::string>& group = kept->second.by_capitals[ToCapitals(name)];
    const auto at = std::lower_bound(group.begin(), group.end(), name);
    if (at == group.end() || *at != name)
        group.insert(at, name);
    kept->second.modified = info.st_mtim;
}

void DosFileSystem::ForgetListing(const std::string& host_path) const {
    const std::size_t slash = host_path.rfind('/');
    if (slash != std::string::npos)
        listings_.erase(host_path.substr(0, slash));
}

Result<HostFile> DosFileSystem::OpenHost(std::string_view dos_path, int flags, bool for_create) {
    auto host = Resolve(dos_path, for_create);
    if (!host.ok())
        return host.error();
    // Without O_NONBLOCK, opening a FIFO waits for its other end, maybe
    // for ever; with it the open returns at once and the file's kind can be
    // looked at before anything is read.
    const int open_flags = flags | O_NONBLOCK;
    const int fd = io_.Open(host.value(), open_flags, 0644);
    if (fd < 0)
        return HostError(fd, "open " + host.value());
    HostFile file(io_, fd);
    struct stat info {};
    if (const int got = io_.FStat(fd, &info); got < 0)
        return HostError(got, "stat " + host.value());
    // A directory opens for reading on this host, but DOS opens no
    // directory as a file: reading it would only fail later.
    if (S_ISDIR(info.st_mode))
        return HostError(-EISDIR, "open " + host.value());
    // A FIFO, a device or a socket may never end (/dev/zero), never give
    // a line end, or wait for ever: none of them is a file.
    if (!S_ISREG(info.st_mode))
        return Error{Fault::AccessDenied, "open " + host.value() + ": not a regular file"};
    if (const int cleared = io_.ClearNonBlocking(fd, open_flags); cleared < 0)
        return HostError(cleared, "open " + host.value());
    if (for_create)
        NoteCreated(host.value());
    return file;
}

Result<RandomFile> DosFileSystem::OpenRandom(std::string_view dos_path) {
    auto file = OpenHost(dos_path, O_RDWR | O_CREAT, true);
    if (!file.ok())
        return file.error();
    return RandomFile(std::move(file.value()));
}

Result<RandomFile> DosFileSystem::OpenRandomForReading(std::string_view dos_path) {
    auto file = OpenHost(dos_path, O_RDONLY, false);
    if (!file.ok())
        return file.error();
    return RandomFile(std::move(file.value()));
}

Result<TextReader> DosFileSystem::OpenText(std::string_view dos_path) {
    auto file = OpenHost(dos_path, O_RDONLY, false);
    if (!file.ok())
        return file.error();
    return TextReader(std::move(file.value()));
}

Result<TextWriter> DosFileSystem::CreateText(std::string_view dos_path) {
    auto file = OpenHost(dos_path, O_WRONLY | O_CREAT | O_TRUNC, true);
    if (!file.ok())
        return file.error();
    return TextWriter(std::move(file.value()));
}

Result<TextWriter> DosFileSystem::AppendText(std::string_view dos_path) {
    auto file = OpenHost(dos_path, O_WRONLY | O_CREAT | O_APPEND, true);
    if (!file.ok())
        return file.error();
    return TextWriter(std::move(file.value()));
}

namespace {

// The scratch file of a streamed replacement: the whole host name with
// ".$$$" added, so that it is plain which file it was to become, and two
// targets that differ only in their extensions do not share one.
std::string ReplacementScratchName(const std::string& host_path) {
    return host_path + ".$$$";
}

std::string DirectoryOf(const std::string& host_path) {
    const std::size_t slash = host_path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : host_path.substr(0, slash);
}

}  // namespace

Result<TextWriter> DosFileSystem::CreateReplacement(std::string_view dos_path) {
    auto host = Resolve(dos_path, true);
    if (!host.ok())
        return host.error();
    const std::string& target = host.value();
    mode_t mode = 0644;  // the old file's permissions carry over
    if (struct stat old{}; io_.Stat(target, &old) == 0) {
        if (S_ISDIR(old.st_mode))
            return HostError(-EISDIR, "open " + target);
        if (!S_ISREG(old.st_mode))
            return Error{Fault::AccessDenied, "open " + target + ": not a regular file"};
        mode = old.st_mode & 07777;
    }
    const std::string scratch = ReplacementScratchName(target);
    // A scratch file left by a run that was killed goes first, so that the
    // new one is made afresh (O_EXCL: never through a link someone left
    // under that name).
    (void)io_.Unlink(scratch);
    const int fd = io_.Open(scratch, O_WRONLY | O_CREAT | O_EXCL, mode);
    if (fd < 0)
        return HostError(fd, "create " + scratch);
    ForgetListing(target);
    return TextWriter(HostFile(io_, fd),
                      TextWriter::Replacement{scratch, target, DirectoryOf(target)});
}

Result<std::string> DosFileSystem::ReadAll(std::string_view dos_path) {
    auto file = OpenHost(dos_path, O_RDONLY, false);
    if (!file.ok())
        return file.error();
    std::string bytes;
    char buffer[kReadStep];
    for (;;) {
        const long n = io_.Read(file.value().fd(), buffer, sizeof buffer);
        if (n < 0)
            return HostError(static_cast<int>(n), "read");
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

namespace {

// The scratch file of a replacement: the name with the extension "$$$", in
// the same directory, so that the rename stays on one file system.
std::string ScratchName(const std::string& host_path) {
    const std::size_t slash = host_path.rfind('/');
    const std::size_t dot = host_path.rfind('.');
    const bool has_extension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    std::string scratch = host_path.substr(0, has_extension ? dot : host_path.size()) + ".$$$";
    if (scratch == host_path)
        scratch += ".$$$";  // a file that is itself NAME.$$$
    return scratch;
}

}  // namespace

Status DosFileSystem::ReplaceFile(std::string_view dos_path, std::string_view bytes) {
    auto host = Resolve(dos_path, true);
    if (!host.ok())
        return host.error();
    ForgetListing(host.value());
    return ReplaceHostFileThrough(io_, host.value(), ScratchName(host.value()), bytes);
}

Result<std::uint64_t> DosFileSystem::FileLength(std::string_view dos_path) {
    auto host = Resolve(dos_path, false);
    if (!host.ok())
        return host.error();
    struct stat info {};
    const int result = io_.Stat(host.value(), &info);
    if (result < 0)
        return HostError(result, "stat " + host.value());
    return static_cast<std::uint64_t>(info.st_size);
}

bool DosFileSystem::Exists(std::string_view dos_path) const {
    return Resolve(dos_path, false).ok();
}

Status DosFileSystem::Delete(std::string_view dos_path) {
    auto host = Resolve(dos_path, false);
    if (!host.ok())
        return host.error();
    ForgetListing(host.value());
    const int result = io_.Unlink(host.value());
    if (result < 0)
        return HostError(result, "delete " + host.value());
    return Status::Ok();
}

int DosFileSystem::FindFirst(std::string_view dos_path) const {
    auto host = Resolve(dos_path, false);
    if (host.ok())
        return 0;
    switch (host.fault()) {
        case Fault::DriveNotReady:
            return 2;  // the hardware error "drive not ready"
        case Fault::NotFound:
        case Fault::BadName:
            return 256 + 2;
        case Fault::PathNotFound:
            return 256 + 3;
        default:
            return 256 + DosErrorCode(host.fault());
    }
}

}  // namespace platform
