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
//   * "." and ".." are followed within the drive; ".." never leaves it.
//   * Each part of the path is matched against the host directory: an exact
//     match wins, otherwise the first name that equals it ignoring case.
//   * A file that does not exist yet is created with its name in capitals.
//     Host names longer than 8.3 are accepted as they are.
//
// Files come in the three kinds the programs use: random-access files of
// fixed-length records, text files read line by line, and text files written
// line by line with CR LF. Every failure is a `Result` the caller reports.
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
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "platform/result.h"

namespace platform {

// An open host file descriptor, closed when the holder goes away.
class HostFile {
public:
    HostFile() = default;
    HostFile(HostIo& io, int fd) : io_(&io), fd_(fd) {}
    HostFile(HostFile&& other) noexcept;
    HostFile& operator=(HostFile&& other) noexcept;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;
    ~HostFile();

    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    HostIo& io() const { return *io_; }
    Status Close();

private:
    HostIo* io_ = nullptr;
    int fd_ = -1;
};

// A file read and written at byte offsets; the database and option files use
// it with fixed record lengths.
class RandomFile {
public:
    RandomFile() = default;
    explicit RandomFile(HostFile file) : file_(std::move(file)) {}

    bool is_open() const { return file_.is_open(); }
    Result<std::uint64_t> Length() const;
    // Reads up to `count` bytes at `offset`; returns how many were read (fewer
    // at the end of the file).
    Result<std::size_t> ReadAt(std::uint64_t offset, char* buffer, std::size_t count) const;
    // Writes all of `bytes` at `offset`, growing the file when needed. A
    // write that fails half way leaves a grown file at its old length.
    Status WriteAt(std::uint64_t offset, std::string_view bytes);
    // The same, for a writer that keeps the file's length itself and so
    // spares the look at the file before each write.
    Status WriteAt(std::uint64_t offset, std::string_view bytes, std::uint64_t old_length);
    Status Flush();
    Status Close() { return file_.Close(); }

private:
    HostFile file_;
};

// A text file read line by line. A line ends at CR LF, LF or a lone CR; a last
// line without a line end is still a line. Line ends are not returned.
class TextReader {
public:
    // The longest line a reader hands out. Lines of GEDCOM files and of
    // person text files are a few hundred characters at most; this is far
    // above any of them, and small enough that a file without line ends
    // cannot fill the memory. The rest of a longer line, up to its line end,
    // is read past without being kept.
    static constexpr std::size_t kLongestLine = 64 * 1024;

    TextReader() = default;
    explicit TextReader(HostFile file) : file_(std::move(file)) {}

    bool is_open() const { return file_.is_open(); }
    // Reads the next line into `line`; false at the end of the file or on a
    // read error (then `status()` says which).
    bool ReadLine(std::string& line);
    // True when the line the last ReadLine gave was cut to kLongestLine.
    bool line_was_cut() const { return cut_; }
    // The file's next bytes as they are, without looking for line ends:
    // what is left of the last read first, then up to one read buffer.
    // False at the end of the file or on a read error.
    bool ReadBytes(std::string& bytes);
    const Status& status() const { return status_; }
    Status Close() { return file_.Close(); }

private:
    bool Fill();

    HostFile file_;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool eof_ = false;
    bool cut_ = false;
    Status status_;
};

// A text file written line by line, each line ending in CR LF. Output is
// buffered; the first failure is kept and returned by every later call.
//
// A writer made by DosFileSystem::CreateReplacement writes a scratch file
// beside the file it replaces; the old file is untouched until Commit puts
// the new one in its place whole. A replacement that is not committed (it
// is abandoned, or the writer goes away) removes its scratch file.
class TextWriter {
public:
    TextWriter() = default;
    explicit TextWriter(HostFile file) : file_(std::move(file)) {}
    TextWriter(TextWriter&& other) noexcept;
    TextWriter& operator=(TextWriter&&) noexcept;
    ~TextWriter();

    bool is_open() const { return file_.is_open(); }
    Status WriteLine(std::string_view line);
    Status Write(std::string_view bytes);  // without a line end
    Status Flush();
    Status Close();  // flushes, then closes; a replacement is abandoned
    // Ends the writing. A replacement: flushes, syncs and closes the scratch
    // file, renames it over the old file and syncs the directory; on any
    // failure before the rename the scratch file is removed and the old
    // file stays as it was. Any other writer: as Close.
    Status Commit();
    // Drops the writing: a replacement's scratch file is closed and removed;
    // any other writer is closed.
    void Abandon();
    const Status& status() const { return status_; }

private:
    friend class DosFileSystem;
    // The files of a replacement, as host paths.
    struct Replacement {
        std::string scratch;
        std::string target;
        std::string directory;
    };
    TextWriter(HostFile file, Replacement replacement)
        : file_(std::move(file)), replacement_(std::move(replacement)) {}

    HostFile file_;
    std::string buffer_;
    Status status_;
    std::optional<Replacement> replacement_;
};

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

private:
    Result<HostFile> OpenHost(std::string_view dos_path, int flags, bool for_create);

    // A directory's sorted names as last listed, with the directory's
    // identity and modification time then. Kept so that a run that creates
    // thousands of files in one directory (the person text files of an
    // import) does not list the whole directory again for each new name.
    // Where the host keeps coarse times, a name another program adds within
    // the same clock tick as this program's last change may be missed until
    // the directory changes again; the lookup then creates the name anew.
    struct DirectoryListing {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        std::vector<std::string> names;
    };
    // The names in `dir`, from the kept listing while the directory has not
    // changed since, else listed anew; null with `error` (-errno) on failure.
    const std::vector<std::string>* Listing(const std::string& dir, int& error) const;
    // Brings the kept listing of the file's directory up to date after this
    // program created the file, or forgets it after a rename or a removal.
    void NoteCreated(const std::string& host_path) const;
    void ForgetListing(const std::string& host_path) const;

    HostSettings settings_;
    HostIo& io_;
    mutable std::map<std::string, DirectoryListing> listings_;
};

}  // namespace platform
