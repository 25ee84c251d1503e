#include "database/import_journal.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>

#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/message_line.h"
#include "database/name_index.h"
#include "database/person_record.h"
#include "platform/host_error.h"
#include "platform/write_all.h"

namespace database {
namespace {

using platform::HostError;

constexpr std::string_view kMagic = "SWJRNL01";
// The journal is read whole when an import is undone; it holds the old
// index (at most 32767 keys of 10 bytes), the old marriage records an
// import completes and the old text files it empties. Anything larger is
// not a journal this program wrote.
constexpr std::uint64_t kLargestJournal = 256u * 1024 * 1024;
// Tries at creating the journal when another program removed it between
// its creation and its lock.
constexpr int kCreateTries = 3;

// The DOS names of the guarded files, in `JournalFile` order.
const std::string_view kDosNames[kJournalFileCount] = {
    PersonRecord::kFileName, MarriageRecord::kFileName, MessageLine::kFileName,
    LocationRecord::kFileName, kNameIndexFileName};
// The record length of each file; the index has none (it is kept whole).
constexpr std::size_t kRecordLengths[kJournalFileCount] = {
    PersonRecord::kLength, MarriageRecord::kLength, MessageLine::kLength, LocationRecord::kLength,
    0};

std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// --- the journal's encoding ---

void PutNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void PutString(std::string& out, std::string_view text) {
    PutNumber(out, text.size(), 4);
    out.append(text);
}

std::string Entry(char type, const std::string& payload) {
    std::string entry(1, type);
    PutNumber(entry, payload.size(), 4);
    entry += payload;
    PutNumber(entry, Checksum(entry), 4);
    return entry;
}

// Reads the encoding back; once anything is missing, every later read
// fails too.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    bool ok() const { return ok_; }
    bool empty() const { return rest_.empty(); }

    std::uint64_t Number(int bytes) {
        if (!ok_ || rest_.size() < static_cast<std::size_t>(bytes)) {
            ok_ = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(rest_[i])) << (8 * i);
        }
        rest_.remove_prefix(static_cast<std::size_t>(bytes));
        return value;
    }
    std::string_view Bytes(std::uint64_t count) {
        if (!ok_ || rest_.size() < count) {
            ok_ = false;
            return {};
        }
        const std::string_view bytes = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return bytes;
    }
    std::string String() { return std::string(Bytes(Number(4))); }

private:
    std::string_view rest_;
    bool ok_ = true;
};

// --- host paths ---

std::string DirectoryOf(const std::string& host_path) {
    const std::size_t slash = host_path.rfind('/');
    return slash == std::string::npos ? std::string(".") : host_path.substr(0, slash);
}

std::string BaseName(const std::string& host_path) {
    const std::size_t slash = host_path.rfind('/');
    return slash == std::string::npos ? host_path : host_path.substr(slash + 1);
}

// A path of the journal: a bare name lies in the data directory.
std::string InDirectory(const std::string& directory, const std::string& path) {
    return path.find('/') == std::string::npos ? directory + "/" + path : path;
}

// The person number of a text file the import names "F1N<n>.TXT" or
// "F2N<n>.TXT" (in any letter case), or nothing for any other name.
std::optional<int> TextFileNumber(const std::string& name) {
    const auto upper = [&](std::size_t i) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    };
    if (name.size() < 8 || upper(0) != 'F' || (name[1] != '1' && name[1] != '2') ||
        upper(2) != 'N') {
        return std::nullopt;
    }
    const std::size_t digits_end = name.size() - 4;
    if (name[digits_end] != '.' || upper(digits_end + 1) != 'T' || upper(digits_end + 2) != 'X' ||
        upper(digits_end + 3) != 'T') {
        return std::nullopt;
    }
    if (digits_end == 3 || digits_end - 3 > 5) {
        return std::nullopt;
    }
    int n = 0;
    for (std::size_t i = 3; i < digits_end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            return std::nullopt;
        }
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// Reads the whole of the open regular file `fd`.
platform::Result<std::string> ReadWhole(platform::HostIo& io, int fd, const std::string& path) {
    struct stat info {};
    if (const int got = io.FStat(fd, &info); got < 0) {
        return HostError(got, "stat " + path);
    }
    if (!S_ISREG(info.st_mode)) {
        return platform::Error{platform::Fault::AccessDenied, path + " is not a regular file"};
    }
    if (static_cast<std::uint64_t>(info.st_size) > kLargestJournal) {
        return platform::Error{platform::Fault::IoError, path + " is too large"};
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n =
            io.PRead(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            return HostError(static_cast<int>(n), "read " + path);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

// Reads a whole host file (a regular one only).
platform::Result<std::string> ReadHostFile(platform::HostIo& io, const std::string& path) {
    const int fd = io.Open(path, O_RDONLY | O_NONBLOCK, 0);
    if (fd < 0) {
        return HostError(fd, "open " + path);
    }
    platform::HostFile file(io, fd);
    return ReadWhole(io, fd, path);
}

// --- undoing ---

struct FileState {
    std::string name;
    bool existed = false;
    std::uint64_t length = 0;
};

struct JournalContents {
    bool begun = false;  // the 'B' entry is there
    int next_person = 0;
    std::string text_directory;
    std::set<std::string> text_files_before;
    std::vector<FileState> files;
    struct Bytes {
        std::string path;
        std::uint64_t offset = 0;
        std::string bytes;
        bool whole_file = false;
    };
    std::vector<Bytes> old_bytes;
};

// The entries up to the first one cut short or damaged.
JournalContents Parse(std::string_view journal) {
    JournalContents contents;
    if (journal.substr(0, kMagic.size()) != kMagic) {
        return contents;
    }
    Reader entries(journal.substr(kMagic.size()));
    while (!entries.empty()) {
        const std::string_view start = entries.Bytes(5);
        Reader head(start);
        const char type = static_cast<char>(head.Number(1));
        const std::uint64_t length = head.Number(4);
        const std::string_view payload = entries.Bytes(length);
        const std::uint32_t checksum = static_cast<std::uint32_t>(entries.Number(4));
        if (!entries.ok() || Checksum(std::string(start) + std::string(payload)) != checksum) {
            break;
        }
        Reader fields(payload);
        if (type == 'B' && !contents.begun) {
            JournalContents begun;
            begun.begun = true;
            begun.next_person = static_cast<int>(fields.Number(4));
            begun.text_directory = fields.String();
            for (std::uint64_t i = 0, count = fields.Number(4); fields.ok() && i < count; ++i) {
                begun.text_files_before.insert(fields.String());
            }
            for (std::uint64_t i = 0, count = fields.Number(4); fields.ok() && i < count; ++i) {
                FileState state;
                state.name = fields.String();
                state.existed = fields.Number(1) != 0;
                state.length = fields.Number(8);
                begun.files.push_back(state);
            }
            if (!fields.ok()) {
                break;
            }
            contents = std::move(begun);
        } else if (type == 'R' && contents.begun) {
            JournalContents::Bytes record;
            record.path = fields.String();
            record.offset = fields.Number(8);
            record.bytes = fields.String();
            if (!fields.ok()) {
                break;
            }
            contents.old_bytes.push_back(std::move(record));
        } else if (type == 'F' && contents.begun) {
            JournalContents::Bytes file;
            file.path = fields.String();
            file.bytes = fields.String();
            file.whole_file = true;
            if (!fields.ok()) {
                break;
            }
            contents.old_bytes.push_back(std::move(file));
        } else {
            break;
        }
    }
    return contents;
}

// Puts back what the journal kept; the journal itself stays.
platform::Status Undo(platform::HostIo& io, const std::string& directory,
                      const JournalContents& contents) {
    if (!contents.begun) {
        return platform::Status::Ok();  // nothing was changed yet
    }
    // The files the journal keeps whole are put back below; the rest of
    // the text files with new numbers are the import's.
    std::set<std::string> whole_files;
    for (const JournalContents::Bytes& kept : contents.old_bytes) {
        if (kept.whole_file) {
            whole_files.insert(InDirectory(directory, kept.path));
        }
    }
    // What the import added goes first, which also frees the room that
    // putting old bytes back may need on a full disk.
    // Each database file back to its old length; one that was not there
    // goes.
    for (const FileState& state : contents.files) {
        const std::string path = InDirectory(directory, state.name);
        if (!state.existed) {
            if (const int removed = io.Unlink(path); removed < 0 && removed != -ENOENT) {
                return HostError(removed, "remove " + path);
            }
            continue;
        }
        const int fd = io.Open(path, O_WRONLY | O_NONBLOCK, 0);
        if (fd == -ENOENT) {
            continue;  // gone since: there is nothing to cut back
        }
        if (fd < 0) {
            return HostError(fd, "open " + path);
        }
        platform::HostFile file(io, fd);
        struct stat info {};
        if (const int got = io.FStat(fd, &info); got < 0) {
            return HostError(got, "stat " + path);
        }
        if (static_cast<std::uint64_t>(info.st_size) > state.length) {
            if (const int cut = io.FTruncate(fd, static_cast<off_t>(state.length)); cut < 0) {
                return HostError(cut, "truncate " + path);
            }
            if (const int synced = io.FSync(fd); synced < 0) {
                return HostError(synced, "sync " + path);
            }
        }
    }
    // The text files the import created.
    if (!contents.text_directory.empty()) {
        std::vector<std::string> names;
        const int listed = io.ListDirectory(contents.text_directory, names);
        if (listed < 0 && listed != -ENOENT) {
            return HostError(listed, "list " + contents.text_directory);
        }
        for (const std::string& name : names) {
            const std::optional<int> n = TextFileNumber(name);
            const std::string path = contents.text_directory + "/" + name;
            if (!n || *n < contents.next_person || contents.text_files_before.count(name) > 0 ||
                whole_files.count(path) > 0) {
                continue;
            }
            if (const int removed = io.Unlink(path); removed < 0 && removed != -ENOENT) {
                return HostError(removed, "remove " + path);
            }
        }
        if (const int synced = io.SyncDirectory(contents.text_directory);
            synced < 0 && synced != -ENOENT) {
            return HostError(synced, "sync " + contents.text_directory);
        }
    }
    // Then the old bytes: records and whole files, each synced.
    for (const JournalContents::Bytes& kept : contents.old_bytes) {
        const std::string path = InDirectory(directory, kept.path);
        const int fd = io.Open(path, O_WRONLY | O_CREAT | O_NONBLOCK, 0644);
        if (fd < 0) {
            return HostError(fd, "open " + path);
        }
        platform::HostFile file(io, fd);
        if (platform::Status written =
                platform::WriteAllToFileAt(io, fd, kept.offset, kept.bytes, path);
            !written) {
            return written;
        }
        if (kept.whole_file) {
            if (const int cut = io.FTruncate(fd, static_cast<off_t>(kept.bytes.size())); cut < 0) {
                return HostError(cut, "truncate " + path);
            }
        }
        if (const int synced = io.FSync(fd); synced < 0) {
            return HostError(synced, "sync " + path);
        }
    }
    if (const int synced = io.SyncDirectory(directory); synced < 0) {
        return HostError(synced, "sync " + directory);
    }
    return platform::Status::Ok();
}

// Undoes the import of the open, locked journal `fd` at `path` and removes
// the journal.
platform::Status UndoAndRemove(platform::HostIo& io, int fd, const std::string& path) {
    auto journal = ReadWhole(io, fd, path);
    if (!journal) {
        return journal.error();
    }
    const std::string directory = DirectoryOf(path);
    if (platform::Status undone = Undo(io, directory, Parse(journal.value())); !undone) {
        return undone;
    }
    if (const int removed = io.Unlink(path); removed < 0 && removed != -ENOENT) {
        return HostError(removed, "remove " + path);
    }
    if (const int synced = io.SyncDirectory(directory); synced < 0) {
        return HostError(synced, "sync " + directory);
    }
    return platform::Status::Ok();
}

}  // namespace

RecoveryResult RecoverUnfinishedImport(platform::DosFileSystem& files, std::string_view data_path) {
    const std::string dos_name = std::string(data_path) + std::string(kImportJournalFileName);
    auto host = files.Resolve(dos_name, false);
    if (!host) {
        // No journal, or a data path that does not exist: the program's
        // own checks of the path report the latter.
        return {};
    }
    platform::HostIo& io = files.io();
    const int fd = io.Open(host.value(), O_RDWR | O_NONBLOCK, 0);
    if (fd == -ENOENT) {
        return {};
    }
    if (fd < 0) {
        return {Recovery::CannotRollBack, HostError(fd, "open " + host.value())};
    }
    platform::HostFile journal(io, fd);
    if (const int locked = io.LockFile(fd); locked == -EAGAIN || locked == -EACCES) {
        return {Recovery::ImportRunning, {}};
    } else if (locked < 0) {
        return {Recovery::CannotRollBack, HostError(locked, "lock " + host.value())};
    }
    if (platform::Status undone = UndoAndRemove(io, fd, host.value()); !undone) {
        return {Recovery::CannotRollBack, undone.error()};
    }
    return {Recovery::RolledBack, {}};
}

platform::Result<ImportJournal> ImportJournal::Begin(platform::DosFileSystem& files,
                                                     std::string_view data_path,
                                                     std::string_view text_file_dir,
                                                     int next_person) {
    platform::HostIo& io = files.io();
    auto host = files.Resolve(std::string(data_path) + std::string(kImportJournalFileName), true);
    if (!host) {
        return host.error();
    }
    ImportJournal journal;
    journal.files_ = &files;
    journal.host_path_ = host.value();
    journal.directory_ = DirectoryOf(journal.host_path_);

    // The state before the import.
    std::string begin;
    PutNumber(begin, static_cast<std::uint64_t>(next_person), 4);
    if (auto text = files.Resolve(std::string(text_file_dir) + "F1N1.TXT", true)) {
        journal.text_directory_ = DirectoryOf(text.value());
    }
    PutString(begin, journal.text_directory_);
    std::vector<std::string> text_files_before;
    if (!journal.text_directory_.empty()) {
        std::vector<std::string> names;
        if (const int listed = io.ListDirectory(journal.text_directory_, names); listed < 0) {
            return HostError(listed, "list " + journal.text_directory_);
        }
        for (const std::string& name : names) {
            if (const std::optional<int> n = TextFileNumber(name); n && *n >= next_person) {
                text_files_before.push_back(name);
            }
        }
    }
    PutNumber(begin, text_files_before.size(), 4);
    for (const std::string& name : text_files_before) {
        PutString(begin, name);
    }
    PutNumber(begin, kJournalFileCount, 4);
    std::string old_index;
    bool keep_index = false;
    std::vector<std::string> tails;
    for (int i = 0; i < kJournalFileCount; ++i) {
        auto path = files.Resolve(std::string(data_path) + std::string(kDosNames[i]), true);
        if (!path) {
            return path.error();
        }
        if (DirectoryOf(path.value()) != journal.directory_) {
            return platform::Error{platform::Fault::BadName,
                                   path.value() + " is not beside the journal"};
        }
        struct stat info {};
        const int got = io.Stat(path.value(), &info);
        if (got < 0 && got != -ENOENT) {
            return HostError(got, "stat " + path.value());
        }
        journal.file_names_[i] = BaseName(path.value());
        journal.existed_[i] = got == 0;
        journal.old_lengths_[i] = got == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
        PutString(begin, journal.file_names_[i]);
        PutNumber(begin, journal.existed_[i] ? 1 : 0, 1);
        PutNumber(begin, journal.old_lengths_[i], 8);
        // A file that ends inside a record: the import's first new record
        // is written over that part, so its bytes are kept now, before
        // anything is written (the record then counts as kept).
        const std::size_t record_length = kRecordLengths[i];
        if (record_length != 0 && journal.existed_[i] &&
            journal.old_lengths_[i] % record_length != 0) {
            auto bytes = ReadHostFile(io, path.value());
            if (!bytes) {
                return bytes.error();
            }
            const std::uint64_t whole =
                journal.old_lengths_[i] - journal.old_lengths_[i] % record_length;
            std::string tail;
            PutString(tail, journal.file_names_[i]);
            PutNumber(tail, whole, 8);
            PutString(tail, bytes.value().substr(static_cast<std::size_t>(
                                std::min<std::uint64_t>(whole, bytes.value().size()))));
            tails.push_back(std::move(tail));
            journal.kept_records_.insert({i, static_cast<int>(whole / record_length) + 1});
        }
        if (i == static_cast<int>(JournalFile::Index) && journal.existed_[i]) {
            auto bytes = ReadHostFile(io, path.value());
            if (!bytes) {
                return bytes.error();
            }
            old_index = std::move(bytes).value();
            keep_index = true;
        }
    }
    std::string contents(kMagic);
    contents += Entry('B', begin);
    if (keep_index) {
        std::string index;
        PutString(index, journal.file_names_[static_cast<int>(JournalFile::Index)]);
        PutString(index, old_index);
        contents += Entry('F', index);
    }
    for (const std::string& tail : tails) {
        contents += Entry('R', tail);
    }

    // The journal: created only where none is, locked at once, and checked
    // to be still the one under its name (a program that found it before
    // the lock may have removed it).
    for (int attempt = 1;; ++attempt) {
        const int fd = io.Open(journal.host_path_, O_RDWR | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
            return HostError(fd, "create " + journal.host_path_);
        }
        platform::HostFile file(io, fd);
        if (const int locked = io.LockFile(fd); locked < 0) {
            return HostError(locked, "lock " + journal.host_path_);
        }
        struct stat mine {};
        struct stat named {};
        if (io.FStat(fd, &mine) == 0 && io.Stat(journal.host_path_, &named) == 0 &&
            mine.st_dev == named.st_dev && mine.st_ino == named.st_ino) {
            journal.file_ = std::move(file);
            break;
        }
        if (attempt == kCreateTries) {
            return platform::Error{platform::Fault::IoError,
                                   journal.host_path_ + " is being removed by another program"};
        }
    }
    const auto abandon = [&](platform::Error error) -> platform::Error {
        (void)journal.file_.Close();
        (void)io.Unlink(journal.host_path_);
        return error;
    };
    if (platform::Status written =
            platform::WriteAllToFileAt(io, journal.file_.fd(), 0, contents, journal.host_path_);
        !written) {
        return abandon(written.error());
    }
    journal.size_ = contents.size();
    if (const int synced = io.FSync(journal.file_.fd()); synced < 0) {
        return abandon(HostError(synced, "sync " + journal.host_path_));
    }
    if (const int synced = io.SyncDirectory(journal.directory_); synced < 0) {
        return abandon(HostError(synced, "sync " + journal.directory_));
    }
    return journal;
}

platform::Status ImportJournal::Append(char type, const std::string& payload) {
    if (!active()) {
        return platform::Error{platform::Fault::IoError, "the import journal is closed"};
    }
    platform::HostIo& io = files_->io();
    const std::string entry = Entry(type, payload);
    if (platform::Status written =
            platform::WriteAllToFileAt(io, file_.fd(), size_, entry, host_path_);
        !written) {
        // What reached the disk is a damaged last entry at most, which ends
        // the journal when it is read; cut it off all the same.
        (void)io.FTruncate(file_.fd(), static_cast<off_t>(size_));
        return written;
    }
    size_ += entry.size();
    if (const int synced = io.FSync(file_.fd()); synced < 0) {
        return HostError(synced, "sync " + host_path_);
    }
    return platform::Status::Ok();
}

platform::Status ImportJournal::KeepRecord(JournalFile file, int n, std::size_t record_length,
                                           std::string_view old_bytes) {
    if (!NeedsRecord(file, n, record_length)) {
        return platform::Status::Ok();
    }
    const int i = static_cast<int>(file);
    const std::uint64_t offset = static_cast<std::uint64_t>(n - 1) * record_length;
    std::string payload;
    PutString(payload, file_names_[i]);
    PutNumber(payload, offset, 8);
    PutString(payload, old_bytes);
    if (platform::Status appended = Append('R', payload); !appended) {
        return appended;
    }
    kept_records_.insert({i, n});
    return platform::Status::Ok();
}

platform::Status ImportJournal::KeepTextFile(std::string_view dos_name, bool* existed) {
    auto host = files_->Resolve(dos_name, false);
    if (!host) {
        return platform::Status::Ok();  // a new file: its name says it is the import's
    }
    if (kept_text_files_.count(host.value()) > 0) {
        return platform::Status::Ok();
    }
    auto bytes = ReadHostFile(files_->io(), host.value());
    if (!bytes) {
        return bytes.error();
    }
    std::string payload;
    PutString(payload, host.value());
    PutString(payload, bytes.value());
    if (platform::Status appended = Append('F', payload); !appended) {
        return appended;
    }
    kept_text_files_.insert(host.value());
    if (existed != nullptr) {
        *existed = true;
    }
    return platform::Status::Ok();
}

platform::Status ImportJournal::Commit() {
    if (!active()) {
        return platform::Error{platform::Fault::IoError, "the import journal is closed"};
    }
    platform::HostIo& io = files_->io();
    // Everything the import wrote, on the data directory's file system and
    // on the text files' when that is another one, reaches the disk before
    // the journal goes.
    if (const int synced = io.SyncFileSystem(file_.fd()); synced < 0) {
        return HostError(synced, "sync " + directory_);
    }
    if (!text_directory_.empty()) {
        struct stat data {};
        struct stat text {};
        if (io.Stat(directory_, &data) == 0 && io.Stat(text_directory_, &text) == 0 &&
            data.st_dev != text.st_dev) {
            const int fd = io.Open(text_directory_, O_RDONLY | O_DIRECTORY, 0);
            if (fd >= 0) {
                platform::HostFile dir(io, fd);
                if (const int synced = io.SyncFileSystem(fd); synced < 0) {
                    return HostError(synced, "sync " + text_directory_);
                }
            }
        }
    }
    if (const int removed = io.Unlink(host_path_); removed < 0) {
        return HostError(removed, "remove " + host_path_);
    }
    (void)file_.Close();
    // The import is kept from here on. Should this sync fail, a power cut
    // could bring the journal back, and the next start would undo the
    // import: the database is then as before it, which is whole too.
    (void)io.SyncDirectory(directory_);
    return platform::Status::Ok();
}

platform::Status ImportJournal::RollBack() {
    if (!active()) {
        return platform::Error{platform::Fault::IoError, "the import journal is closed"};
    }
    platform::Status undone = UndoAndRemove(files_->io(), file_.fd(), host_path_);
    (void)file_.Close();
    return undone;
}

}  // namespace database
