// The open host files: the descriptor's holder and the three kinds of files.
#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/host_error.h"
#include "platform/line_end.h"
#include "platform/text.h"
#include "platform/write_all.h"

namespace platform {

// --- HostFile ---

HostFile::HostFile(HostFile&& other) noexcept : io_(other.io_), fd_(other.fd_) {
    other.fd_ = -1;
}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
    if (this != &other) {
        (void)Close();
        io_ = other.io_;
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

HostFile::~HostFile() {
    (void)Close();
}

Status HostFile::Close() {
    if (fd_ < 0)
        return Status::Ok();
    const int result = io_->Close(fd_);
    fd_ = -1;
    if (result < 0)
        return HostError(result, "close");
    return Status::Ok();
}

// --- RandomFile ---

Result<std::uint64_t> RandomFile::Length() const {
    struct stat info {};
    const int result = file_.io().FStat(file_.fd(), &info);
    if (result < 0)
        return HostError(result, "stat");
    return static_cast<std::uint64_t>(info.st_size);
}

Result<std::size_t> RandomFile::ReadAt(std::uint64_t offset, char* buffer,
                                       std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        const long n = file_.io().PRead(file_.fd(), buffer + done, count - done,
                                        static_cast<off_t>(offset + done));
        if (n < 0)
            return HostError(static_cast<int>(n), "read");
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

Status RandomFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
    // A length that cannot be had leaves nothing to cut back to.
    const Result<std::uint64_t> old_length = Length();
    return WriteAt(offset, bytes,
                   old_length.ok() ? old_length.value() : std::numeric_limits<std::uint64_t>::max());
}

Status RandomFile::WriteAt(std::uint64_t offset, std::string_view bytes,
                           std::uint64_t old_length) {
    // A write that fails half way must not leave the start of a record at
    // the end of the file, where readers would count it as a record: a
    // file the write had made longer is cut back to its old length.
    const auto failed = [&](Error error) -> Status {
        if (offset + bytes.size() > old_length)
            (void)file_.io().FTruncate(file_.fd(), static_cast<off_t>(old_length));
        return error;
    };
    if (Status written = WriteAllToFileAt(file_.io(), file_.fd(), offset, bytes, "");
        !written.ok())
        return failed(written.error());
    return Status::Ok();
}

Status RandomFile::Flush() {
    const int result = file_.io().FSync(file_.fd());
    if (result < 0)
        return HostError(result, "sync");
    return Status::Ok();
}

// --- TextReader ---

bool TextReader::Fill() {
    if (eof_ || !file_.is_open())
        return false;
    // The buffer is made once and not cleared: a read fills what is used.
    if (!buffer_)
        buffer_ = std::make_unique_for_overwrite<char[]>(kReadSize);
    const long n = file_.io().Read(file_.fd(), buffer_.get(), kReadSize);
    start_ += size_;
    pos_ = 0;
    next_lf_ = kUnknown;
    next_cr_ = kUnknown;
    if (n <= 0) {
        size_ = 0;
        eof_ = true;
        if (n < 0)
            status_ = HostError(static_cast<int>(n), "read");
        return false;
    }
    size_ = static_cast<std::size_t>(n);
    return true;
}

// Called with pos_ inside the buffer only.
inline std::size_t TextReader::Next(char c, std::size_t& known) {
    if (known == kUnknown || known < pos_) {
        const void* found = std::memchr(buffer_.get() + pos_, c, size_ - pos_);
        known = found == nullptr
                    ? size_
                    : static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.get());
    }
    return known;
}

bool TextReader::ReadLineSlowly(std::string& line) {
    // The first line of each read, after the read. (A failed read is told
    // by ReadLineAcrossReads, which reads again.)
    if (pos_ >= size_ && Fill() && TakeWholeLine(line))
        return true;
    ascii_ = false;
    line_start_ = offset();
    bool cut = false;
    if (!ReadLineAcrossReads(line, cut))
        return false;
    if (cut)
        cut_end_ = offset();
    return true;
}

bool TextReader::ReadLineAcrossReads(std::string& line, bool& cut) {
    line.clear();
    // Bytes past the longest line are counted as read but not kept.
    const auto keep = [&](std::size_t from, std::size_t count) {
        const std::size_t room = kLongestLine - line.size();
        if (count > room) {
            cut = true;
            count = room;
        }
        line.append(buffer_.get() + from, count);
    };
    bool any = false;  // a line without a line end still counts when it has bytes
    for (;;) {
        if (pos_ < size_) {
            const std::size_t i = std::min(Next('\n', next_lf_), Next('\r', next_cr_));
            if (i < size_) {
                const char c = buffer_[i];
                keep(pos_, i - pos_);
                pos_ = i + 1;
                if (c == '\r') {
                    // CR LF is one line end, also when the LF comes in the next read.
                    if (pos_ >= size_ && !Fill())
                        return true;
                    if (pos_ < size_ && buffer_[pos_] == '\n')
                        ++pos_;
                }
                return true;
            }
            any = true;
            keep(pos_, size_ - pos_);
            pos_ = size_;
        }
        if (!Fill())
            return any && status_.ok();
    }
}

// A line passed over lies whole in the buffer with the byte after it, so
// it would not have been cut either (see kReadSize).
std::size_t TextReader::SkipLinesNotBeginning(char kept, bool ascii_only) {
    std::size_t skipped = 0;
    for (;;) {
        if (pos_ >= size_ && !Fill()) {
            break;  // the end of the file, or a failed read: ReadLine tells
        }
        const auto first = static_cast<unsigned char>(buffer_[pos_]);
        if (first >= 0x80 || first == static_cast<unsigned char>(kept)) {
            break;
        }
        bool ascii = false;
        const std::size_t i = LineEnd(buffer_.get(), pos_, size_, ascii);
        if (i + 1 >= size_ || (ascii_only && !ascii)) {
            break;
        }
        const bool cr_lf = buffer_[i] == '\r' && buffer_[i + 1] == '\n';
        pos_ = i + (cr_lf ? 2 : 1);
        ++skipped;
    }
    return skipped;
}

bool TextReader::PassTo(std::uint64_t offset) {
    if (offset < start_ + pos_)
        return false;
    // A place past the buffer is gone to without reading the bytes before
    // it: the next read begins there. A failed move is a failed read for
    // the caller; a file that has no place to go to (a pipe) is read on
    // to the place instead.
    if (offset >= start_ + size_ && !eof_ && file_.is_open()) {
        const off_t at = file_.io().Seek(file_.fd(), static_cast<off_t>(offset));
        if (at >= 0) {
            start_ = offset;
            size_ = 0;
        } else if (at != -ESPIPE) {
            eof_ = true;
            status_ = HostError(static_cast<int>(at), "read");
            return false;
        }
    }
    while (offset >= start_ + size_) {
        if (!Fill())
            return false;
    }
    pos_ = static_cast<std::size_t>(offset - start_);
    next_lf_ = kUnknown;
    next_cr_ = kUnknown;
    return true;
}

bool TextReader::ReadBytes(std::string& bytes) {
    bytes.clear();
    if (pos_ >= size_ && !Fill())
        return false;
    bytes.assign(buffer_.get() + pos_, size_ - pos_);
    pos_ = size_;
    return true;
}

// --- TextWriter ---

TextWriter::TextWriter(TextWriter&& other) noexcept
    : file_(std::move(other.file_)),
      buffer_(std::move(other.buffer_)),
      put_(other.put_),
      end_(other.end_),
      flush_at_(other.flush_at_),
      status_(std::move(other.status_)),
      replacement_(std::move(other.replacement_)) {
    other.put_ = other.end_ = other.flush_at_ = nullptr;
    other.replacement_.reset();  // the scratch file is this writer's now
}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
    if (this != &other) {
        (void)Close();
        file_ = std::move(other.file_);
        buffer_ = std::move(other.buffer_);
        put_ = other.put_;
        end_ = other.end_;
        flush_at_ = other.flush_at_;
        other.put_ = other.end_ = other.flush_at_ = nullptr;
        status_ = std::move(other.status_);
        replacement_ = std::move(other.replacement_);
        other.replacement_.reset();
    }
    return *this;
}

TextWriter::~TextWriter() {
    (void)Close();
}

void TextWriter::Grow(std::size_t count) {
    // Room for the bytes written at a time. A writer that outgrows its
    // first room is writing a large file: it gets a flush's worth and a
    // first room more at once, so that its bytes are copied once, not at
    // each doubling on the way; past that the room doubles. Only the
    // waiting bytes are copied, and the new room is not cleared.
    const std::size_t used = waiting();
    const std::size_t next = room() == 0 ? kFirstRoom : std::max(2 * room(), kFlushAt + kFirstRoom);
    const std::size_t size = std::max(used + count, next);
    std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(size);
    if (used > 0)
        std::memcpy(grown.get(), buffer_.get(), used);
    buffer_ = std::move(grown);
    put_ = buffer_.get() + used;
    end_ = buffer_.get() + size;
    SetFlushPoint();
}

void TextWriter::SetFlushPoint() {
    if (!status_.ok())
        flush_at_ = buffer_.get();
    else
        flush_at_ = room() < kFlushAt ? end_ : buffer_.get() + kFlushAt;
}

void TextWriter::SetStatus(Status status) {
    status_ = std::move(status);
    SetFlushPoint();
}

void TextWriter::EndLineSlowly(char* next) {
    if (!status_.ok())
        return;
    put_ = next;
    if (waiting() >= kFlushAt)
        (void)Flush();
}

Status TextWriter::Write(std::string_view bytes) {
    if (!status_.ok())
        return status_;
    if (static_cast<std::size_t>(end_ - put_) < bytes.size())
        Grow(bytes.size());
    put_ = Put(put_, bytes);
    if (waiting() >= kFlushAt)
        return Flush();
    return Status::Ok();
}

Status TextWriter::WriteLine(std::string_view line) {
    return WriteLine(line, {}, {});
}

Status TextWriter::WriteLine(std::string_view first, std::string_view second,
                             std::string_view third) {
    if (!status_.ok())
        return status_;
    char* out = StartLine(first.size() + second.size() + third.size());
    out = Put(out, first);
    out = Put(out, second);
    out = Put(out, third);
    EndLine(out);
    return status_;
}

Status TextWriter::Flush() {
    if (!status_.ok())
        return status_;
    const std::string_view bytes(buffer_.get(), waiting());
    put_ = buffer_.get();
    if (!file_.is_open())
        return Status::Ok();
    SetStatus(WriteAllToFile(file_.io(), file_.fd(), bytes, ""));
    return status_;
}

Status TextWriter::Close() {
    if (replacement_) {
        Abandon();
        return status_;
    }
    if (!file_.is_open())
        return status_;
    Status flushed = Flush();
    Status closed = file_.Close();
    if (!flushed.ok())
        return flushed;
    if (!closed.ok()) {
        SetStatus(closed);
        return closed;
    }
    return Status::Ok();
}

Status TextWriter::Commit() {
    if (!replacement_)
        return Close();
    const Replacement files = std::move(*replacement_);
    replacement_.reset();
    HostIo* io = file_.is_open() ? &file_.io() : nullptr;
    const auto fail = [&](Error error) -> Status {
        (void)file_.Close();
        if (io != nullptr)
            (void)io->Unlink(files.scratch);
        SetStatus(error);
        return error;
    };
    if (io == nullptr)
        return fail(status_.ok() ? Error{Fault::IoError, "no file to commit"} : status_.error());
    if (Status flushed = Flush(); !flushed.ok())
        return fail(flushed.error());
    if (const int synced = io->FSync(file_.fd()); synced < 0)
        return fail(HostError(synced, "sync " + files.scratch));
    if (Status closed = file_.Close(); !closed.ok())
        return fail(closed.error());
    if (const int renamed = io->Rename(files.scratch, files.target); renamed < 0)
        return fail(HostError(renamed, "rename " + files.scratch));
    // The new file is in place; the directory's entry must last too.
    if (const int synced = io->SyncDirectory(files.directory); synced < 0) {
        SetStatus(HostError(synced, "sync directory " + files.directory));
        return status_;
    }
    return Status::Ok();
}

void TextWriter::Abandon() {
    if (!replacement_) {
        (void)Close();
        return;
    }
    const Replacement files = std::move(*replacement_);
    replacement_.reset();
    put_ = buffer_.get();
    if (!file_.is_open())
        return;
    HostIo& io = file_.io();
    (void)file_.Close();
    (void)io.Unlink(files.scratch);
}

}  // namespace platform
