// DOS files on a Unix host.
//
// The programs name files the DOS way: an optional drive letter and colon,
// then a path whose parts are separated by "\" (or "/"), matched without
// regard to letter case. `DosFileSystem` turns such a name into a host path:
//
//   * A drive letter maps to a host directory (HostSettings::drives). A
//     letter without a directory is a drive that is not ready. A name without
//     a drive letter is on drive C:.
//   * "X:NAME" (no separator after the colon) is NAME in that drive's
//     directory, as is "X:\NAME"; there is one directory per drive, so the
//     drive's current directory is its root.
//   * A name that begins with "/" is a path of this machine, looked up from
//     the host's root ("/home/me/royal/FAMLFILE.DT4"); "\SW" and "C:/SW"
//     are still on drive C:.
//   * "." and ".." are followed within the drive; ".." never leaves it.
//   * Each part of the path is matched against the host directory: an exact
//     match wins, otherwise the first name that equals it ignoring case.
//   * A file that does not exist yet is created with its name in capitals.
//     Host names longer than 8.3 are accepted as they are.
//
// The files, once open, are the host files of host_files.h.
//
// Only regular files open as files. A FIFO, a device, a socket or a
// directory under a file's name is refused at the open (AccessDenied), and
// the open never waits for one: it is made with O_NONBLOCK, looked at, and
// only a regular file is then switched back to waiting reads and writes.
// (The devices the programs know, such as NUL and LPT1, are reached by their
// DOS names, never as files.)
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/host_files.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "platform/result.h"

namespace platform {

class DosFileSystem {
public:
    DosFileSystem(const HostSettings& settings, HostIo& io);

    // The host path of a DOS name. `for_create`: the last part may be missing
    // and is then given in capitals.
    Result<std::string> Resolve(std::string_view dos_path, bool for_create = false) const;

    // Opens for reading and writing; a missing file is created empty.
    Result<RandomFile> OpenRandom(std::string_view dos_path);
    // Opens an existing file for reading only, so that a file on a
    // read-only disk or without write permission can still be read; its
    // writes fail. A missing file is NotFound.
    Result<RandomFile> OpenRandomForReading(std::string_view dos_path);
    // Opens an existing file for reading lines.
    Result<TextReader> OpenText(std::string_view dos_path);
    // Creates the file anew (emptied when it exists) for writing lines.
    Result<TextWriter> CreateText(std::string_view dos_path);
    // Starts writing lines that replace the file (or make it, when there is
    // none) once the writer's Commit succeeds. They go to a scratch file
    // beside it, the file's host name with ".$$$" added; one left behind by
    // a run that was killed is removed first. The old file keeps its bytes
    // until the commit; its permissions carry over. A target that exists
    // but is not a regular file is refused.
    Result<TextWriter> CreateReplacement(std::string_view dos_path);
    // Opens for appending lines; a missing file is created.
    Result<TextWriter> AppendText(std::string_view dos_path);
    // Reads the whole file (a regular file, so its length is known).
    Result<std::string> ReadAll(std::string_view dos_path);
    // Writes the whole file safely: a new file beside it is written, synced
    // and renamed over the old one, so the old file is never lost half way.
    Status ReplaceFile(std::string_view dos_path, std::string_view bytes);

    Result<std::uint64_t> FileLength(std::string_view dos_path);
    bool Exists(std::string_view dos_path) const;
    Status Delete(std::string_view dos_path);

    // The DOS directory search for the first entry of that name (directories
    // included): 0 found; 256 + the DOS error code when the search failed (258
    // not found, 259 path not found); the hardware error code 2 ("drive not
    // ready") when the drive is not mapped or its directory is unreachable.
    int FindFirst(std::string_view dos_path) const;

    HostIo& io() const { return io_; }
    // The host settings the file system was made with (the drives, and the
    // paper of the chart pictures).
    const HostSettings& settings() const { return settings_; }

private:
    Result<HostFile> OpenHost(std::string_view dos_path, int flags, bool for_create);

    // A directory's names as last listed, with the directory's identity and
    // modification time then. Kept so that a run that creates thousands of
    // files in one directory (the person text files of an import) neither
    // lists the whole directory again for each new name nor looks at the
    // host for names the listing already says are not there. The names are
    // grouped by their form in capitals, so that finding a name, whatever
    // its letter case, takes one look-up however many names there are.
    // Where the host keeps coarse times, a name another program adds within
    // the same clock tick as this program's last change may be missed until
    // the directory changes again; the lookup then creates the name anew.
    struct DirectoryListing {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        bool listed = false;
        // Every name, under its form in capitals; the names of one group in
        // sorted order, so the first of them is the one a sorted listing
        // would meet first.
        std::unordered_map<std::string, std::vector<std::string>> by_capitals;
    };
    // The kept listing of `dir`, listed anew when the directory has changed
    // since. Null on failure, with `error` (-errno) and `directory` (false
    // when `dir` is missing or no directory; true when only its listing
    // failed).
    const DirectoryListing* Listing(const std::string& dir, int& error, bool& directory) const;
    // Brings the kept listing of the file's directory up to date after this
    // program created the file, or forgets it after a rename or a removal.
    void NoteCreated(const std::string& host_path) const;
    void ForgetListing(const std::string& host_path) const;

    HostSettings settings_;
    HostIo& io_;
    mutable std::map<std::string, DirectoryListing> listings_;
};

}  // namespace platform
