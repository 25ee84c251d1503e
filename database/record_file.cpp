#include "database/record_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "database/rounding.h"

namespace database {

int RecordCountOfLength(std::uint64_t length, std::size_t record_length) {
    if (record_length == 0) {
        return 0;
    }
    // Whole records, the usual case: the rounding below gives the quotient
    // itself, found here without floating point (the count is asked for at
    // every read).
    if (length % record_length == 0) {
        const std::uint64_t whole = length / record_length;
        return whole > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? std::numeric_limits<int>::max()
                   : static_cast<int>(whole);
    }
    const long next_free =
        RoundHalfEven(static_cast<double>(length) / static_cast<double>(record_length) + 1.0);
    const long count = next_free - 1;
    if (count > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return count < 0 ? 0 : static_cast<int>(count);
}

namespace {

// Opens an existing file for reading; a missing one is created empty first,
// where the directory lets it, and then opened for reading like any other.
platform::Result<platform::RandomFile> OpenForReading(platform::DosFileSystem& files,
                                                      std::string_view dos_path) {
    auto file = files.OpenRandomForReading(dos_path);
    if (file || file.fault() != platform::Fault::NotFound) {
        return file;
    }
    auto created = files.OpenRandom(dos_path);
    if (!created) {
        if (created.fault() == platform::Fault::AccessDenied) {
            return platform::Error{platform::Fault::NotFound,
                                   "missing, and it cannot be created: " + created.error().detail};
        }
        return created.error();
    }
    if (platform::Status closed = created->Close(); !closed) {
        return closed.error();
    }
    return files.OpenRandomForReading(dos_path);
}

}  // namespace

platform::Result<RecordStore> RecordStore::Open(platform::DosFileSystem& files,
                                                std::string_view dos_path,
                                                std::size_t record_length, FileAccess access) {
    auto file = access == FileAccess::ReadOnly ? OpenForReading(files, dos_path)
                                               : files.OpenRandom(dos_path);
    if (!file) {
        return file.error();
    }
    auto length = file->Length();
    if (!length) {
        return length.error();
    }
    return RecordStore(std::move(file).value(), record_length, length.value(), access);
}

RecordStore::RecordStore(RecordStore&& other) noexcept
    : file_(std::move(other.file_)),
      record_length_(other.record_length_),
      length_(other.length_),
      disk_length_(other.disk_length_),
      buffered_(other.buffered_),
      waiting_(std::move(other.waiting_)),
      waiting_offset_(other.waiting_offset_),
      windows_{std::move(other.windows_[0]), std::move(other.windows_[1])},
      reads_(other.reads_) {
    other.waiting_.clear();
    other.DropWindows();
}

RecordStore& RecordStore::operator=(RecordStore&& other) noexcept {
    if (this != &other) {
        // What this store still holds goes to its own file first.
        (void)Flush();
        file_ = std::move(other.file_);
        record_length_ = other.record_length_;
        length_ = other.length_;
        disk_length_ = other.disk_length_;
        buffered_ = other.buffered_;
        waiting_ = std::move(other.waiting_);
        waiting_offset_ = other.waiting_offset_;
        windows_[0] = std::move(other.windows_[0]);
        windows_[1] = std::move(other.windows_[1]);
        reads_ = other.reads_;
        other.waiting_.clear();
        other.DropWindows();
    }
    return *this;
}

RecordStore::~RecordStore() {
    (void)Flush();
}

void RecordStore::TakeLength() {
    length_ = disk_length_;
    if (!waiting_.empty() && waiting_offset_ + waiting_.size() > length_) {
        length_ = waiting_offset_ + waiting_.size();
    }
}

bool RecordStore::Window::GoesOnAt(std::uint64_t at) const {
    const std::uint64_t end = offset + size;
    return size != 0 && at >= end && at - end < size;
}

void RecordStore::DropWindows() const {
    for (Window& window : windows_) {
        window.size = 0;
    }
}

std::optional<std::string> RecordStore::Read(int n) const {
    std::string bytes(record_length_, ' ');
    if (!ReadTo(n, bytes.data())) {
        return std::nullopt;
    }
    return bytes;
}

bool RecordStore::ReadTo(int n, char* out) const {
    if (n < 1) {
        return false;
    }
    // Most reads find their record whole in a window (see FindInWindows).
    if (const char* bytes = FindInWindows(n, record_length_)) {
        std::memcpy(out, bytes, record_length_);
        return true;
    }
    const std::uint64_t offset = static_cast<std::uint64_t>(n - 1) * record_length_;
    if (!file_.is_open()) {
        return false;
    }
    // A record that lies whole within the length counts; only past that is
    // the count worked out.
    if (offset + record_length_ > length_ && n > RecordCount()) {
        return false;
    }
    if (!waiting_.empty() && offset >= waiting_offset_ &&
        offset - waiting_offset_ < waiting_.size()) {
        std::memcpy(out, waiting_.data() + (offset - waiting_offset_), record_length_);
        return true;
    }
    return ReadFromDisk(offset, out);
}

bool RecordStore::ReadFromDisk(std::uint64_t offset, char* out) const {
    // A read that goes on where a window's bytes end refills that window
    // with twice as much as it took, up to the buffer's size. Any other
    // read takes a few kilobytes into the window used least lately.
    constexpr std::size_t kFirstReadAhead = 4 * 1024;
    Window* window = nullptr;
    for (Window& candidate : windows_) {
        if (candidate.GoesOnAt(offset)) {
            window = &candidate;
            window->read_ahead = std::min(window->read_ahead * 2, kBufferBytes);
            break;
        }
    }
    if (window == nullptr) {
        window = windows_[0].last_use <= windows_[1].last_use ? &windows_[0] : &windows_[1];
        window->read_ahead = kFirstReadAhead;
    }
    std::size_t count =
        std::max(window->read_ahead / record_length_, std::size_t{1}) * record_length_;
    if (offset < disk_length_ && disk_length_ - offset < count) {
        count = static_cast<std::size_t>(disk_length_ - offset);
    }
    count = std::max(count, record_length_);
    // Room for the largest read at once (a record longer than that is read
    // whole), made at the window's first read.
    if (!window->room) {
        window->room =
            std::make_unique_for_overwrite<char[]>(std::max(kBufferBytes, record_length_));
    }
    window->size = 0;
    auto got = file_.ReadAt(offset, window->room.get(), count);
    if (!got) {
        return false;
    }
    window->size = got.value();
    window->offset = offset;
    window->last_use = ++reads_;
    // A last record cut short: what is missing reads as spaces.
    const std::size_t have = std::min(window->size, record_length_);
    std::memcpy(out, window->room.get(), have);
    std::memset(out + have, ' ', record_length_ - have);
    return true;
}

std::optional<std::string> RecordStore::ReadAll() const {
    const std::uint64_t total = static_cast<std::uint64_t>(RecordCount()) * record_length_;
    if (total == 0 || !file_.is_open()) {
        return std::string();
    }
    std::string bytes(static_cast<std::size_t>(total), ' ');
    const std::uint64_t on_disk = std::min(total, disk_length_);
    if (on_disk > 0) {
        // The bytes of a last record cut short that the file lacks stay
        // spaces.
        if (!file_.ReadAt(0, bytes.data(), static_cast<std::size_t>(on_disk))) {
            return std::nullopt;
        }
    }
    if (!waiting_.empty() && waiting_offset_ < total) {
        const std::size_t from = static_cast<std::size_t>(waiting_offset_);
        bytes.replace(from, std::min(waiting_.size(), bytes.size() - from), waiting_, 0,
                      std::min(waiting_.size(), bytes.size() - from));
    }
    return bytes;
}

platform::Status RecordStore::Write(int n, std::string_view bytes) {
    // The usual write of an import: the record that goes on where the
    // waiting ones end, at the end of the file. The length there is a whole
    // number of records, so this is the next free record, and it waits with
    // the others; no count is worked out for it.
    if (!waiting_.empty() && bytes.size() == record_length_ && n >= 1 && buffered_ &&
        file_.is_open()) {
        const std::uint64_t end = waiting_offset_ + waiting_.size();
        if (end == length_ && static_cast<std::uint64_t>(n - 1) * record_length_ == end) {
            waiting_.append(bytes);
            // The length was the waiting records' end, and they now end past
            // the file's own length.
            length_ = end + bytes.size();
            return FlushWhenFull();
        }
    }
    return WriteAnywhere(n, bytes);
}

platform::Status RecordStore::WriteAnywhere(int n, std::string_view bytes) {
    if (n < 1 || n > RecordCount() + 1) {
        return platform::Error{platform::Fault::IoError,
                               "record " + std::to_string(n) + " is past the next free record"};
    }
    if (bytes.size() != record_length_) {
        return platform::Error{platform::Fault::IoError, "record of the wrong length"};
    }
    const std::uint64_t offset = static_cast<std::uint64_t>(n - 1) * record_length_;
    // A record that waits changes where it waits.
    if (!waiting_.empty() && offset >= waiting_offset_ &&
        offset - waiting_offset_ < waiting_.size()) {
        waiting_.replace(static_cast<std::size_t>(offset - waiting_offset_), record_length_, bytes);
        return platform::Status::Ok();
    }
    // A new record waits with the ones before it. One that would leave a
    // gap after a last record cut short goes to the disk at once, as a
    // record on the disk does.
    const bool append =
        n == RecordCount() + 1 &&
        (waiting_.empty() ? offset <= disk_length_ : offset == waiting_offset_ + waiting_.size());
    if (buffered_ && file_.is_open() && append) {
        return Wait(offset, bytes);
    }
    platform::Status written = file_.WriteAt(offset, bytes, disk_length_);
    if (!written) {
        Failed();
        return written;
    }
    Written(offset, bytes);
    return written;
}

platform::Status RecordStore::Wait(std::uint64_t offset, std::string_view bytes) {
    if (waiting_.empty()) {
        waiting_.reserve(kBufferBytes);
        waiting_offset_ = offset;
    }
    waiting_.append(bytes);
    TakeLength();
    return FlushWhenFull();
}

void RecordStore::Written(std::uint64_t offset, std::string_view bytes) {
    const std::uint64_t end = offset + bytes.size();
    if (end > disk_length_) {
        disk_length_ = end;
    }
    TakeLength();
    // The windows keep what the disk holds: bytes within one change there
    // too; any other overlap drops it.
    for (Window& window : windows_) {
        const std::uint64_t window_end = window.offset + window.size;
        if (window.size == 0 || end <= window.offset || offset >= window_end) {
            continue;
        }
        if (offset >= window.offset && end <= window_end) {
            std::memcpy(window.room.get() + (offset - window.offset), bytes.data(), bytes.size());
        } else {
            window.size = 0;
        }
    }
}

void RecordStore::Failed() {
    // What reached the disk is unknown: take the length from the file.
    if (auto length = file_.Length()) {
        disk_length_ = length.value();
    }
    DropWindows();
    TakeLength();
}

platform::Status RecordStore::Flush() {
    if (waiting_.empty()) {
        return platform::Status::Ok();
    }
    std::string records;
    records.swap(waiting_);
    const std::uint64_t offset = waiting_offset_;
    if (!file_.is_open()) {
        TakeLength();
        return platform::Error{platform::Fault::IoError, "the file is closed"};
    }
    platform::Status written = file_.WriteAt(offset, records, disk_length_);
    if (!written) {
        Failed();
        return written;
    }
    Written(offset, records);
    // The buffer's room is kept for the next appends.
    records.clear();
    waiting_.swap(records);
    return written;
}

void RecordStore::Discard() {
    waiting_.clear();
    TakeLength();
}

platform::Status RecordStore::Close() {
    platform::Status flushed = Flush();
    DropWindows();
    platform::Status closed = file_.Close();
    return flushed ? closed : flushed;
}

}  // namespace database
