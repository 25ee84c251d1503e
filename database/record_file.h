// Random access to the records of a database file.
//
// Records are numbered from 1; record n starts at byte (n - 1) x length and
// there is no header. The number of records comes from the file length: the
// next free record number is length / record length + 1, rounded to the
// nearest whole number (halves to the even number), and the count is one
// less. So a last record that is cut short is counted once at least half of
// it is there, and its missing bytes read as spaces.
//
// Readers never see garbage from a damaged database: a record number outside
// 1 to the count, or a record that cannot be read, is absent. A file grows
// only by writing a whole record at the next free number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "database/record_bytes.h"
#include "platform/dos_files.h"
#include "platform/result.h"

namespace database {

// How a program uses a database file. The chart program and the export only
// read, so they open for reading and work on a read-only disk or directory;
// the import adds records and opens for writing as well.
enum class FileAccess { ReadWrite, ReadOnly };

// The record count of a file of `length` bytes.
int RecordCountOfLength(std::uint64_t length, std::size_t record_length);

// A file of records of one length, as bytes. The count follows the writes
// made through this object; nothing else writes the file while it is open.
//
// Records appended to a file opened for writing wait in a buffer of at most
// kBufferBytes and go to the disk together: when the buffer has no room for
// another record, on Flush and on Close. Reads see them at once. A record
// written over where it waits changes in the buffer; a record already on
// the disk is written at once. A flush that fails takes every waiting
// record with it and cuts the file back to what it held before them, so
// the file ends in whole records; the count then follows the file again.
// The failure is the return of the call that flushed: the Write that
// filled the buffer, Flush or Close.
//
// Reads that go on from one record to the next take in the following
// records with them, up to kBufferBytes at a time, so that a file read in
// order costs a few large reads instead of one per record. Two such runs of
// reads in turn (the husbands and the children of the marriages read in
// order) each keep their own records read ahead.
class RecordStore {
public:
    // The most the write buffer holds, and the most one read takes in: as
    // large as the text writer's flushes, for the same reason (see
    // platform::TextWriter::kFlushAt).
    static constexpr std::size_t kBufferBytes = platform::TextWriter::kFlushAt;

    RecordStore() = default;
    RecordStore(platform::RandomFile file, std::size_t record_length, std::uint64_t length,
                FileAccess access = FileAccess::ReadWrite)
        : file_(std::move(file)),
          record_length_(record_length),
          length_(length),
          disk_length_(length),
          buffered_(access == FileAccess::ReadWrite) {}
    RecordStore(RecordStore&& other) noexcept;
    RecordStore& operator=(RecordStore&& other) noexcept;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;
    // Records still waiting go to the disk; a failure there goes unheard,
    // so a writer that must know calls Flush or Close first.
    ~RecordStore();

    // Opens `dos_path` with `access`; a missing file is created empty. For
    // reading only, an existing file is never opened for writing: a missing
    // one is created first and then opened for reading, and where it cannot
    // be created (a read-only disk or directory) the open fails with
    // Fault::NotFound. Writes to a store opened for reading fail.
    static platform::Result<RecordStore> Open(platform::DosFileSystem& files,
                                              std::string_view dos_path, std::size_t record_length,
                                              FileAccess access = FileAccess::ReadWrite);

    bool is_open() const { return file_.is_open(); }
    std::size_t record_length() const { return record_length_; }
    std::uint64_t length() const { return length_; }
    int RecordCount() const { return RecordCountOfLength(length_, record_length_); }

    // Record n, `record_length` bytes; nothing when n is not 1 to the count
    // or the read fails.
    std::optional<std::string> Read(int n) const;
    // The same record into `out`, which has room for `record_length` bytes;
    // false (and `out` untouched) where Read gives nothing. No allocation:
    // the export and the chart read tens of thousands of records.
    bool ReadTo(int n, char* out) const;
    // The bytes of record n where a window of records read ahead holds it
    // whole, or null. Most reads of a file read in order find their record
    // so, and nothing else need be asked then: a window holds bytes of the
    // open file from the disk, where a record that is there whole is
    // counted, and the waiting records lie past the disk's whole records
    // (where a last record cut short begins, at the most), so none of them
    // is in a window whole. Inline, so that a reader of records of a known
    // length copies one in a few steps, with no call. `length` is the
    // length the reader copies: null for a store of records of another.
    const char* FindInWindows(int n, std::size_t length) const {
        if (n < 1 || length != record_length_) {
            return nullptr;
        }
        const std::uint64_t offset = static_cast<std::uint64_t>(n - 1) * record_length_;
        for (Window& window : windows_) {
            if (window.Holds(offset, record_length_)) {
                window.last_use = ++reads_;
                return window.room.get() + (offset - window.offset);
            }
        }
        return nullptr;
    }
    // Records 1 to the count one after the other, as Read gives each, taken
    // from the file in one read; nothing when that read fails.
    std::optional<std::string> ReadAll() const;
    // Writes record n (1 to count + 1); `bytes` must be `record_length` long.
    // An appended record may wait in the buffer (see above).
    platform::Status Write(int n, std::string_view bytes);

    // The waiting records go to the disk. On a failure none of them is
    // there: the file is cut back to its length before them.
    platform::Status Flush();
    // The waiting records are dropped unwritten; the count is the file's.
    void Discard();
    // Flushes, then closes; the flush's failure comes first.
    platform::Status Close();

private:
    // The length the count follows: the file's, and the waiting records'.
    void TakeLength();
    // Write for any record but the one that goes on where the waiting ones
    // end: over a waiting record, a first one to wait, or one on the disk.
    // Apart from Write, so that the usual write does not pay for the frame
    // these need.
    [[gnu::noinline]] platform::Status WriteAnywhere(int n, std::string_view bytes);
    // Record bytes for `offset`, the end of the waiting records (or where
    // the first of them goes), wait with them; a full buffer is flushed.
    platform::Status Wait(std::uint64_t offset, std::string_view bytes);
    // After an append to the waiting records: a buffer with no room for
    // another record goes to the disk.
    platform::Status FlushWhenFull() {
        return waiting_.size() + record_length_ > kBufferBytes ? Flush() : platform::Status::Ok();
    }
    // The bytes of one read from the disk, from `offset`, and how much the
    // next read that goes on after them takes in.
    struct Window {
        // The first `size` bytes of `room` were read from the disk at
        // `offset`. The room is made once, at the largest read's size, and
        // never cleared: a read fills what it takes, so that a window that
        // grows neither copies its old bytes nor clears its new room.
        std::unique_ptr<char[]> room;
        std::size_t size = 0;
        std::uint64_t offset = 0;
        std::size_t read_ahead = 0;
        std::uint64_t last_use = 0;
        bool Holds(std::uint64_t at, std::size_t length) const {
            return at >= offset && at - offset < size && size - (at - offset) >= length;
        }
        // `at` lies just past the bytes, within as many again.
        bool GoesOnAt(std::uint64_t at) const;
    };
    // The read that misses both windows: record bytes at `offset`, reading
    // ahead when the reads go on in order.
    bool ReadFromDisk(std::uint64_t offset, char* out) const;
    void DropWindows() const;
    // After bytes at [offset, offset + count) changed on the disk.
    void Written(std::uint64_t offset, std::string_view bytes);
    // After a write failed: the file's length as it is now.
    void Failed();

    platform::RandomFile file_;
    std::size_t record_length_ = 1;
    std::uint64_t length_ = 0;       // the file's and the waiting records'
    std::uint64_t disk_length_ = 0;  // the file's alone
    bool buffered_ = false;          // appends wait (a file opened for writing)
    std::string waiting_;            // appended records, not yet written
    std::uint64_t waiting_offset_ = 0;
    mutable Window windows_[2];
    mutable std::uint64_t reads_ = 0;  // the clock of the windows' last use
};

// A database file of one record type.
template <RecordLayout Record>
class RecordFile {
public:
    RecordFile() = default;
    explicit RecordFile(RecordStore store) : store_(std::move(store)) {}

    static platform::Result<RecordFile> Open(platform::DosFileSystem& files,
                                             std::string_view dos_path,
                                             FileAccess access = FileAccess::ReadWrite) {
        auto store = RecordStore::Open(files, dos_path, Record::kLength, access);
        if (!store) {
            return store.error();
        }
        return RecordFile(std::move(store).value());
    }

    RecordStore& store() { return store_; }
    const RecordStore& store() const { return store_; }

private:
    RecordStore store_{platform::RandomFile(), Record::kLength, 0};
};

template <RecordLayout Record>
int RecordCount(const RecordFile<Record>& file) {
    return file.store().RecordCount();
}

// Record n into `record`; false (and `record` untouched) when it is not
// there (see above). For readers of many records, which keep one record
// to read into.
template <RecordLayout Record>
bool ReadRecordTo(const RecordFile<Record>& file, int n, Record& record) {
    // A record read ahead is copied here, its length known when compiling;
    // a store of records of another length (which a record file may be
    // made of) copies what it holds of it.
    if (const char* bytes = file.store().FindInWindows(n, Record::kLength)) {
        std::memcpy(&record, bytes, Record::kLength);
        return true;
    }
    return file.store().ReadTo(n, reinterpret_cast<char*>(&record));
}

// Record n, or nothing when it is not there (see above).
template <RecordLayout Record>
std::optional<Record> ReadRecord(const RecordFile<Record>& file, int n) {
    std::optional<Record> record(std::in_place);
    if (!ReadRecordTo(file, n, *record)) {
        return std::nullopt;
    }
    return record;
}

// Writes record n as a whole; n = RecordCount + 1 appends.
template <RecordLayout Record>
platform::Status WriteRecord(RecordFile<Record>& file, int n, const Record& record) {
    // The record's own bytes, without a copy: the store takes them in.
    return file.store().Write(
        n, std::string_view(reinterpret_cast<const char*>(&record), Record::kLength));
}

}  // namespace database
