// The rollback journal of an import: an import either finishes or leaves
// the database as it was.
//
// An import appends records to the four database files, completes old
// marriages that lack a spouse, writes person text files and rewrites the
// name index. Stopped half way (a full disk, an I/O error, one of its own
// refusals, a kill, a power cut), it would leave new persons linked to
// marriage numbers that were never written, which the next import would
// hand out again to families of its own. So before its first write the
// import creates SWIMPORT.JNL in the data directory and keeps in it what it
// needs to undo itself:
//
//   * the old lengths of FAMLFILE.DT4, MARRFILE.DT4, MESSFILE.DT4,
//     LOCATEFL.DT4 and ALPHFILE.DT4, and which of them did not exist;
//   * the old bytes of the name index, which the rebuild writes over;
//   * the directory of the person text files, the first new person number
//     and the text files already there with a number from it on: a text
//     file the import creates is named by a new person number
//     ("F1N3301.TXT"), so every other such name is one to remove;
//   * before an old record is written over (the marriage a placeholder
//     spouse completes), that record's old bytes;
//   * before an existing text file is emptied, its old bytes.
//
// Each part reaches the disk (is synced) before the change it guards, and
// the journal's own name only after the directory is synced. Appended
// records need no entry: cutting each file back to its old length removes
// them. While the import runs it holds a lock on the journal, so another
// program can tell a running import from one that was stopped.
//
// An import that reaches the end of the index rebuild syncs the database
// and removes the journal: it is kept. Every other end undoes the import:
// at once while the program still runs, otherwise when either program next
// opens the database (`RecoverUnfinishedImport`). Undoing is itself safe to
// stop and repeat: the journal goes only when everything is back.
//
// The file, all numbers little-endian:
//   "SWJRNL01", then entries, each: a type byte, a 4-byte payload length,
//   the payload, and a 4-byte FNV-1a checksum of the type, length and
//   payload. An entry cut short or with a wrong checksum ends the journal:
//   its change was never made.
//   'B' (first, once): next person number (4), text directory (string),
//       count (4) and the names of the text files already there, count (4)
//       and for each database file its name (string), whether it existed
//       (1) and its length (8).
//   'R': a record's old bytes: file name (string), offset (8), bytes
//       (string).
//   'F': a whole file's old bytes: its path (string: a bare name is in the
//       data directory), bytes (string).
//   A string is a 4-byte length and its bytes.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "platform/result.h"

namespace database {

inline constexpr std::string_view kImportJournalFileName = "SWIMPORT.JNL";

// The files the journal guards, in the order of its 'B' entry.
enum class JournalFile { Persons, Marriages, Messages, Locations, Index };
inline constexpr int kJournalFileCount = 5;

// What a program that opens the database found.
enum class Recovery {
    NothingToDo,     // no journal: no import was stopped here
    RolledBack,      // a stopped import was undone
    ImportRunning,   // an import holds the journal now
    CannotRollBack,  // a journal that cannot be undone here (error says why)
};

struct RecoveryResult {
    Recovery outcome = Recovery::NothingToDo;
    platform::Error error;  // for CannotRollBack
};

// Looks for the journal under `data_path` and undoes the import it belongs
// to. Called before a program opens the database files.
RecoveryResult RecoverUnfinishedImport(platform::DosFileSystem& files, std::string_view data_path);

class ImportJournal {
public:
    ImportJournal() = default;
    ImportJournal(ImportJournal&&) noexcept = default;
    ImportJournal& operator=(ImportJournal&&) noexcept = default;

    // Creates and locks the journal under `data_path` and records the state
    // before the import: the files' lengths, the old index and the text
    // files of `text_file_dir` (the DOS directory, as the run's answer
    // holds it) numbered from `next_person` on. Fails, with nothing
    // changed, when the journal cannot be written or one is already there.
    static platform::Result<ImportJournal> Begin(platform::DosFileSystem& files,
                                                 std::string_view data_path,
                                                 std::string_view text_file_dir, int next_person);

    bool active() const { return file_.is_open(); }

    // Before record `n` of `file` (records of `record_length` bytes) is
    // written: an old record keeps its bytes `old_bytes` in the journal,
    // once. Nothing for a record past the old end of the file. Inline: the
    // import asks before every record it writes, and for a file that was
    // empty or missing the answer is the first look's.
    bool NeedsRecord(JournalFile file, int n, std::size_t record_length) const {
        const auto i = static_cast<std::size_t>(file);
        const std::uint64_t offset = static_cast<std::uint64_t>(n - 1) * record_length;
        return existed_[i] && active() && n >= 1 && offset < old_lengths_[i] &&
               kept_records_.count({static_cast<int>(i), n}) == 0;
    }
    platform::Status KeepRecord(JournalFile file, int n, std::size_t record_length,
                                std::string_view old_bytes);
    // Before the person text file `dos_name` is created: when it exists,
    // its bytes are kept. `existed`, when given, tells whether this call
    // kept the bytes of a file that was there before the import.
    platform::Status KeepTextFile(std::string_view dos_name, bool* existed = nullptr);

    // The import is complete: everything it wrote is synced, then the
    // journal is removed.
    platform::Status Commit();
    // The import stopped: everything is put back as it was and the journal
    // removed. On a failure the journal stays for the next start.
    platform::Status RollBack();

private:
    platform::Status Append(char type, const std::string& payload);

    platform::DosFileSystem* files_ = nullptr;
    platform::HostFile file_;
    std::string host_path_;  // of the journal
    std::string directory_;  // the data directory on the host
    std::string text_directory_;
    std::uint64_t size_ = 0;  // of the journal so far
    std::string file_names_[kJournalFileCount];
    bool existed_[kJournalFileCount] = {};
    std::uint64_t old_lengths_[kJournalFileCount] = {};
    std::set<std::pair<int, int>> kept_records_;  // (file, record)
    std::set<std::string> kept_text_files_;
};

}  // namespace database
