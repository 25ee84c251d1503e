#include "database/record_file.h"

#include <limits>

#include "database/rounding.h"

namespace database {

int RecordCountOfLength(std::uint64_t length, std::size_t record_length) {
    if (record_length == 0) {
        return 0;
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
    return RecordStore(std::move(file).value(), record_length, length.value());
}

std::optional<std::string> RecordStore::Read(int n) const {
    if (n < 1 || n > RecordCount() || !file_.is_open()) {
        return std::nullopt;
    }
    std::string bytes(record_length_, ' ');
    const std::uint64_t offset = static_cast<std::uint64_t>(n - 1) * record_length_;
    auto got = file_.ReadAt(offset, bytes.data(), record_length_);
    if (!got) {
        return std::nullopt;
    }
    // A last record cut short: what is missing reads as spaces.
    for (std::size_t i = got.value(); i < record_length_; ++i) {
        bytes[i] = ' ';
    }
    return bytes;
}

platform::Status RecordStore::Write(int n, std::string_view bytes) {
    if (n < 1 || n > RecordCount() + 1) {
        return platform::Error{platform::Fault::IoError,
                               "record " + std::to_string(n) + " is past the next free record"};
    }
    if (bytes.size() != record_length_) {
        return platform::Error{platform::Fault::IoError, "record of the wrong length"};
    }
    const std::uint64_t offset = static_cast<std::uint64_t>(n - 1) * record_length_;
    platform::Status written = file_.WriteAt(offset, bytes, length_);
    if (!written) {
        // What reached the disk is unknown: take the length from the file.
        if (auto length = file_.Length()) {
            length_ = length.value();
        }
        return written;
    }
    if (offset + bytes.size() > length_) {
        length_ = offset + bytes.size();
    }
    return written;
}

}  // namespace database
