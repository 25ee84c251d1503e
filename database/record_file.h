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
class RecordStore {
public:
    RecordStore() = default;
    RecordStore(platform::RandomFile file, std::size_t record_length, std::uint64_t length)
        : file_(std::move(file)), record_length_(record_length), length_(length) {}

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
    // Writes record n (1 to count + 1); `bytes` must be `record_length` long.
    platform::Status Write(int n, std::string_view bytes);

    platform::Status Close() { return file_.Close(); }

private:
    platform::RandomFile file_;
    std::size_t record_length_ = 1;
    std::uint64_t length_ = 0;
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

// Record n, or nothing when it is not there (see above).
template <RecordLayout Record>
std::optional<Record> ReadRecord(const RecordFile<Record>& file, int n) {
    const std::optional<std::string> bytes = file.store().Read(n);
    if (!bytes) {
        return std::nullopt;
    }
    return FromBytes<Record>(*bytes);
}

// Writes record n as a whole; n = RecordCount + 1 appends.
template <RecordLayout Record>
platform::Status WriteRecord(RecordFile<Record>& file, int n, const Record& record) {
    return file.store().Write(n, ToBytes(record));
}

}  // namespace database
