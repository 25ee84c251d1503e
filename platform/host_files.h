// The host files the programs read and write, once they are open: the
// descriptor's holder, and the three kinds of files the programs use:
// random-access files of fixed-length records, text files read line by line,
// and text files written line by line with CR LF. Every failure is a
// `Result` the caller reports. DosFileSystem (dos_files.h) finds and opens
// them by their DOS names.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/host_io.h"
#include "platform/line_end.h"
#include "platform/result.h"
#include "platform/text.h"

namespace platform {

class DosFileSystem;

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
    // read error (then `status()` says which). Inline for the usual line,
    // which lies whole in the buffer; the rest is read out of line.
    bool ReadLine(std::string& line) {
        if (pos_ < size_ && TakeWholeLine(line))
            return true;
        return ReadLineSlowly(line);
    }
    // The same line as a view, which holds until the next call that reads
    // or moves: a line that lies whole in the buffer is shown where it lies,
    // with no copy; any other is put together in the reader's own text.
    bool ReadLine(std::string_view& line) {
        if (pos_ < size_ && TakeWholeLine(line))
            return true;
        if (!ReadLineSlowly(held_))
            return false;
        line = held_;
        return true;
    }
    // The next line as a view, as ReadLine gives it, only when it lies
    // whole in the buffer with the byte after its line end and, with
    // `ascii_only`, holds bytes below 0x80 only: the usual line, which so
    // costs a look for its end and no call. False, with nothing read, for
    // any other line, which ReadLine then gives.
    bool ReadWholeLine(std::string_view& line, bool ascii_only) {
        return pos_ < size_ && TakeWholeLine(line, ascii_only);
    }
    // True when the line the last ReadLine gave was cut to kLongestLine:
    // the reader stands right after a cut line, where a line that is not
    // cut can never end, so that a line read whole leaves nothing to clear.
    bool line_was_cut() const { return cut_end_ == offset(); }
    // True when the line the last ReadLine gave is known to hold bytes below
    // 0x80 only; false when it holds another byte or was not looked at so
    // (a line that runs over the end of one read).
    bool line_known_ascii() const { return ascii_; }
    // Passes over the next lines without handing them out while each begins
    // with an ASCII character other than `kept` and lies whole in the
    // buffer (so none of them is cut), and with `ascii_only` holds bytes
    // below 0x80 only; returns how many it passed. The line it stops at is
    // left for ReadLine.
    std::size_t SkipLinesNotBeginning(char kept, bool ascii_only = false);
    // The file's next bytes as they are, without looking for line ends:
    // what is left of the last read first, then up to one read buffer.
    // False at the end of the file or on a read error.
    bool ReadBytes(std::string& bytes);
    // Where in the file the next byte that ReadLine would hand out lies.
    std::uint64_t offset() const { return start_ + pos_; }
    // Where in the file the line the last ReadLine gave begins.
    std::uint64_t line_offset() const { return line_start_; }
    // Goes on to `offset`, a place at or after offset() that another
    // reader of the same file gave, without looking for lines: a place
    // past the bytes read so far is gone to in the file, and the bytes
    // before it are not read. False when the file has no byte there, or
    // the move or a read fails (status() then tells it as a failed read).
    bool PassTo(std::uint64_t offset);
    const Status& status() const { return status_; }
    Status Close() { return file_.Close(); }

private:
    bool Fill();
    // ReadLine for a line that lies whole in the buffer with the byte after
    // its line end, which tells a CR LF from a lone CR: one look finds the
    // end. False, with nothing changed, for any other line, and with
    // `ascii_only` for a line that holds a byte of 0x80 or above.
    template <class Line>
    bool TakeWholeLine(Line& line, bool ascii_only = false) {
        bool ascii = false;
        const std::size_t from = pos_;
        const std::size_t i = LineEnd(buffer_.get(), from, size_, ascii);
        if (i + 1 >= size_ || (ascii_only && !ascii))
            return false;  // (a line that passes is never too long: see kReadSize)
        // The reader's own state is set before the copy, so that after it
        // nothing of it is needed (which spares the registers kept across
        // the copy).
        const bool cr_lf = buffer_[i] == '\r' && buffer_[i + 1] == '\n';
        line_start_ = start_ + from;
        pos_ = i + (cr_lf ? 2 : 1);
        ascii_ = ascii;
        if constexpr (std::is_same_v<Line, std::string_view>) {
            line = std::string_view(buffer_.get() + from, i - from);
        } else {
            SetString(line, std::string_view(buffer_.get() + from, i - from));
        }
        return true;
    }
    // ReadLine for the first line of a read, and for a line that does not
    // lie whole in the buffer.
    bool ReadLineSlowly(std::string& line);
    // ReadLine for a line that the buffer does not hold whole with the byte
    // after its line end (or a line longer than the longest).
    bool ReadLineAcrossReads(std::string& line, bool& cut);
    // Where the next `c` at or after pos_ lies in the buffer (its size when
    // there is none). `known` keeps the answer for the lines that follow,
    // so that a file whose lines end in LF alone is not searched for a CR
    // to the buffer's end once per line (nor one of lone CRs for an LF).
    std::size_t Next(char c, std::size_t& known);

    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    // What one read asks for. A line that lies whole in the buffer with
    // the byte after it is never longer than the longest line, so such a
    // line is never cut.
    static constexpr std::size_t kReadSize = 64 * 1024;
    static_assert(kReadSize <= kLongestLine + 2);

    HostFile file_;
    std::unique_ptr<char[]> buffer_;  // one read's worth, made at the first read
    std::size_t size_ = 0;            // the bytes of the buffer the last read gave
    std::uint64_t start_ = 0;         // where in the file the buffer's first byte lies
    std::size_t pos_ = 0;
    std::size_t next_lf_ = kUnknown;
    std::size_t next_cr_ = kUnknown;
    std::uint64_t line_start_ = 0;  // where the last line given begins
    // Where the last line that was cut ends, with its line end (offset()
    // right after it); kUnknown before any is.
    std::uint64_t cut_end_ = kUnknown;
    bool eof_ = false;
    bool ascii_ = false;
    Status status_;
    std::string held_;  // the last line a view was given of, where it did not lie whole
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
    // The waiting bytes are written once they are this many. Fewer, larger
    // writes cost the host less: between two writes the program's own work
    // has taken the caches, and each write's pages must be set up anew;
    // written and synced, 2.8 MB cost about 0.9 ms more in 64 KiB writes
    // than in 256 KiB ones, and no less in larger ones.
    // The room a writer's buffer starts with: enough for a person text file
    // whole, so that the many small files an import writes neither fill a
    // buffer the size of a flush nor grow one step by step.
    static constexpr std::size_t kFirstRoom = 4 * 1024;
    static constexpr std::size_t kFlushAt = 256 * 1024;

    TextWriter() = default;
    explicit TextWriter(HostFile file) : file_(std::move(file)) {}
    TextWriter(TextWriter&& other) noexcept;
    TextWriter& operator=(TextWriter&&) noexcept;
    ~TextWriter();

    bool is_open() const { return file_.is_open(); }
    Status WriteLine(std::string_view line);
    // The parts one after the other as one line, as WriteLine of the text
    // they make: a line of a few pieces is put together in the buffer.
    Status WriteLine(std::string_view first, std::string_view second, std::string_view third = {});
    Status Write(std::string_view bytes);  // without a line end
    // A line put together in the buffer itself: StartLine gives room for
    // at most `most` bytes, the caller puts the line there, and EndLine,
    // given the end of what was put, adds the line end. Nothing else is
    // written in between. Once the writer has failed the room is still
    // given, and the line is dropped as every later line is; the failure
    // stays in `status()`.
    char* StartLine(std::size_t most) {
        if (static_cast<std::size_t>(end_ - put_) < most + 2)
            Grow(most + 2);
        return put_;
    }
    void EndLine(char* end) { EndLines(PutLineEnd(end)); }
    // Several lines put together in the buffer at once, as the export puts
    // a record's: StartLines gives room for at most `most` bytes, line ends
    // included; the caller puts each line there and ends it with
    // PutLineEnd; EndLines, given the end of the last line end, takes
    // them. Nothing else is written in between. A failed writer drops them
    // as it drops a line.
    char* StartLines(std::size_t most) { return StartLine(most); }
    static char* PutLineEnd(char* end) {
        end[0] = '\r';
        end[1] = '\n';
        return end + 2;
    }
    // The usual lines only move the write position on; lines that reach
    // the flush point, and every line of a failed writer (whose flush point
    // is the buffer's start), go the slow way.
    void EndLines(char* next) {
        if (next >= flush_at_) {
            EndLineSlowly(next);
            return;
        }
        put_ = next;
    }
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

    // Makes room for `count` more bytes after the waiting ones.
    void Grow(std::size_t count);
    // EndLine for a line that reaches the flush point: the line is kept,
    // and flushed when a flush's worth waits, unless the writer has failed.
    void EndLineSlowly(char* next);
    // Keeps the failure (or success) of the last write, and sets the flush
    // point from it.
    void SetStatus(Status status);
    // Where EndLine must look again: a flush's worth into the buffer, or
    // the end of the room when that comes first; the buffer's start once
    // the writer has failed.
    void SetFlushPoint();
    std::size_t waiting() const { return static_cast<std::size_t>(put_ - buffer_.get()); }
    std::size_t room() const { return static_cast<std::size_t>(end_ - buffer_.get()); }

    HostFile file_;
    // The bytes from the buffer's start to put_ wait to be written; from
    // there to end_ is room, so that a line is copied in without the buffer
    // growing byte by byte. The room is never cleared: only bytes put
    // there are written.
    std::unique_ptr<char[]> buffer_;
    char* put_ = nullptr;
    char* end_ = nullptr;
    char* flush_at_ = nullptr;
    Status status_;
    std::optional<Replacement> replacement_;
};

}  // namespace platform
