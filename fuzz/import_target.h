// The GEDCOM import on an arbitrary GEDCOM file and an arbitrary old
// database, in one dialect: the whole converter run from its menu, the three
// passes, and the rebuild of the name index.
//
// The input's parts (see input_parts.h): a control part, FAMLFILE.DT4,
// MARRFILE.DT4, MESSFILE.DT4, LOCATEFL.DT4, the GEDCOM file IN.GED and the
// old ALPHFILE.DT4. The control part:
//   byte 0  the answers: bits 0-2 the date format (taken modulo 7, asked by
//           the 2.0 dialect only), bits 3-4 the title placement (1 to 4;
//           4 drops titles)
//   byte 1  bit 0: the disk fills up after the number of bytes in bytes 2-3
//           (high byte first); bit 1: the write fails with an I/O error
//           instead of "disk full"
// Invariants:
//   - the run ends the program in an orderly way and leaves no file open;
//     nothing is created, opened for writing, deleted or renamed outside
//     its drive;
//   - not a byte of the records that were there before the import changes,
//     except, in the 2.1 dialect, the `Husband` or `Wife` of an old marriage
//     that had none (pass 3 fills it with the number of a new "*Unknown"
//     person);
//   - every record the import writes is whole: each file ends at a record's
//     end, and every new record ends with "*" CR LF and holds its own
//     number;
//   - a write that failed is said ("Error trying to write file: ", or "The
//     import cannot start: " when it was the journal's) and the run does not
//     go on to the index;
//   - a run that does not get through the index leaves the database files
//     and the index byte for byte as they were, and no journal, at once or
//     (when the disk failed the undo too) after the next start's undo;
//   - when the run gets through, every link of a new record points inside
//     its file, every marriage but a blank one (a family number the file
//     never filled) has a husband and a wife (2.1 only: 2.0 has no pass 3), every message and place names an owner inside the person
//     (or marriage) file, and the index holds the key of each person at
//     the person's number, with whatever lay beyond left as it was.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/import_journal.h"
#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/message_line.h"
#include "database/name_key.h"
#include "database/number_text.h"
#include "database/packed_number.h"
#include "database/person_record.h"
#include "database/record_bytes.h"
#include "fuzz/check.h"
#include "fuzz/database_files.h"
#include "fuzz/guarded_host_io.h"
#include "fuzz/input_parts.h"
#include "fuzz/scratch_dir.h"
#include "fuzz/scripted_run.h"
#include "gedcom/converter_program.h"
#include "platform/dos_files.h"
#include "platform/host_settings.h"

namespace fuzz {

enum class ImportDialect { Paf20, Paf21 };

namespace import_target {

inline std::string Part(const std::optional<std::string_view>& part) {
    return part ? std::string(*part) : std::string();
}

// The link's record number, or 0 for no link.
inline int LinkTarget(const database::PackedNumber& link) {
    return database::UsableLink(link).value_or(0);
}

inline void CheckLink(const database::PackedNumber& link, long count, std::string_view what) {
    const int n = LinkTarget(link);
    if (n > count) {
        Fail(std::string(what) + " points past the end of its file",
             std::to_string(n) + " of " + std::to_string(count));
    }
}

// The number in a NumberText field, 0 when it holds none.
inline long NumberIn(std::string_view text) {
    long n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

template <class Record>
Record RecordAt(const std::string& file, long n) {
    return database::FromBytes<Record>(
        std::string_view(file).substr(static_cast<std::size_t>(n - 1) * Record::kLength,
                                      Record::kLength));
}

// What an old file keeps: the bytes up to the end of its last counted record
// (a counted record cut short keeps what it had; a shorter tail is not a
// record and may be written over).
inline std::size_t KeptLength(const std::string& old_file, std::size_t record_length) {
    const long count = CountOfLength(old_file.size(), record_length);
    return std::min(old_file.size(), static_cast<std::size_t>(count) * record_length);
}

// The new records of one file: whole, ending in "*" CR LF, numbered.
// `old_may_change`: the old records are checked elsewhere (the marriages of
// the 2.1 dialect, whose spouses pass 3 may fill).
template <class Record>
long CheckNewRecords(const std::string& old_file, const std::string& file, std::string_view name,
                     bool old_may_change = false) {
    const long old_count = CountOfLength(old_file.size(), Record::kLength);
    const std::size_t kept = KeptLength(old_file, Record::kLength);
    if (file.size() < kept || file.compare(0, kept, old_file, 0, kept) != 0) {
        if (!old_may_change) {
            Fail(std::string("the import changed an old record of ") + std::string(name));
        }
    }
    if (file.size() == old_file.size()) {
        return old_count;  // nothing appended
    }
    if (file.size() % Record::kLength != 0 &&
        file.size() != static_cast<std::size_t>(old_count) * Record::kLength) {
        Fail(std::string("a record cut short at the end of ") + std::string(name),
             std::to_string(file.size()) + " bytes");
    }
    const long count = static_cast<long>(file.size() / Record::kLength);
    for (long n = old_count + 1; n <= count; ++n) {
        const std::string_view bytes =
            std::string_view(file).substr(static_cast<std::size_t>(n - 1) * Record::kLength,
                                          Record::kLength);
        if (bytes.substr(Record::kLength - 3) != "*\r\n") {
            Fail(std::string("a new record of ") + std::string(name) + " without its end",
                 "record " + std::to_string(n) + ": " + Escaped(bytes));
        }
        if (NumberIn(bytes.substr(0, 5)) != n) {
            Fail(std::string("a new record of ") + std::string(name) + " with another number",
                 "record " + std::to_string(n) + ": " + Escaped(bytes.substr(0, 5)));
        }
    }
    return count;
}

// Old marriages: only an empty `Husband` or `Wife` may have been filled.
inline void CheckOldMarriages(const std::string& old_file, const std::string& file) {
    const std::size_t kept = KeptLength(old_file, database::MarriageRecord::kLength);
    constexpr std::size_t husband = offsetof(database::MarriageRecord, Husband);
    constexpr std::size_t wife = offsetof(database::MarriageRecord, Wife);
    for (std::size_t i = 0; i < kept; ++i) {
        if (i < file.size() && file[i] == old_file[i]) {
            continue;
        }
        const std::size_t at = i % database::MarriageRecord::kLength;
        const std::size_t start = i - at;
        const bool spouse_field = at == husband || at == husband + 1 || at == wife ||
                                  at == wife + 1;
        const std::size_t field = at < wife ? husband : wife;
        const bool was_empty = start + field + 1 < old_file.size() &&
                               old_file[start + field] == ' ' && old_file[start + field + 1] == ' ';
        if (!spouse_field || !was_empty || i >= file.size()) {
            Fail("the import changed an old marriage beyond filling a missing spouse",
                 "marriage " + std::to_string(start / database::MarriageRecord::kLength + 1) +
                     ", byte " + std::to_string(at + 1));
        }
    }
}

struct Files {
    std::string persons, marriages, messages, locations, index;
};

inline Files ReadFiles(const ScratchDir& dir) {
    Files f;
    f.persons = dir.Read("FAMLFILE.DT4").value_or("");
    f.marriages = dir.Read("MARRFILE.DT4").value_or("");
    f.messages = dir.Read("MESSFILE.DT4").value_or("");
    f.locations = dir.Read("LOCATEFL.DT4").value_or("");
    f.index = dir.Read("ALPHFILE.DT4").value_or("");
    return f;
}

// Links and owners of the new records, and the index, once the run got
// through.
inline void CheckFinishedDatabase(const Files& old, const Files& now, ImportDialect dialect,
                                  long persons, long marriages, long messages, long locations) {
    const long old_persons = CountOfLength(old.persons.size(), database::PersonRecord::kLength);
    for (long n = old_persons + 1; n <= persons; ++n) {
        const auto p = RecordAt<database::PersonRecord>(now.persons, n);
        CheckLink(p.ParentsLink, marriages, "a parents link");
        for (const auto& link : p.MarriageLinks) CheckLink(link, marriages, "a marriage link");
        for (const auto& link : p.MessageLinks) CheckLink(link, messages, "a message link");
        for (int k = 1; k <= database::PersonRecord::kEventSlots; ++k) {
            CheckLink(p.EventPlace(k), locations, "a person's place link");
        }
    }
    const long old_marriages =
        CountOfLength(old.marriages.size(), database::MarriageRecord::kLength);
    for (long m = old_marriages + 1; m <= marriages; ++m) {
        const auto r = RecordAt<database::MarriageRecord>(now.marriages, m);
        CheckLink(r.Husband, persons, "a husband link");
        CheckLink(r.Wife, persons, "a wife link");
        for (const auto& link : r.Children) CheckLink(link, persons, "a child link");
        for (int k = 1; k <= database::MarriageRecord::kEventSlots; ++k) {
            CheckLink(r.EventPlace(k), locations, "a marriage's place link");
        }
    }
    // After pass 3 of the 2.1 dialect every marriage has a husband and a
    // wife, apart from the blank records that fill the numbers of families
    // the file never held. The 2.0 dialect has no third pass.
    for (long m = 1; dialect == ImportDialect::Paf21 && m <= marriages; ++m) {
        const auto r = RecordAt<database::MarriageRecord>(now.marriages, m);
        const bool gap = m > old_marriages &&
                         database::ToBytes(r) ==
                             database::ToBytes(database::BlankMarriageRecord(static_cast<int>(m)));
        if (!gap && (database::View(r.Husband) == "  " || database::View(r.Wife) == "  ")) {
            Fail("a marriage left without a husband or wife after pass 3",
                 "marriage " + std::to_string(m) + " of " + std::to_string(marriages) + ": " +
                     Escaped(database::ToBytes(r)));
        }
    }
    const long old_messages = CountOfLength(old.messages.size(), database::MessageLine::kLength);
    for (long n = old_messages + 1; n <= messages; ++n) {
        const auto r = RecordAt<database::MessageLine>(now.messages, n);
        const long owner = NumberIn(database::View(r.Owner));
        Check(owner >= 1 && owner <= persons, "a new message line whose owner is no person");
    }
    const long old_locations =
        CountOfLength(old.locations.size(), database::LocationRecord::kLength);
    for (long n = old_locations + 1; n <= locations; ++n) {
        const auto r = RecordAt<database::LocationRecord>(now.locations, n);
        const long owner = NumberIn(database::View(r.Owner));
        const char slot = database::View(r.DateSlot)[0];
        const long owners = slot == '6' || slot == '7' ? marriages : persons;
        Check(slot >= '1' && slot <= '7', "a new place with no slot digit");
        Check(owner >= 1 && owner <= owners, "a new place whose owner is not in its file");
    }
    // The index: one key per person, then the old entries beyond.
    if (persons > 6000) {
        Check(now.index == old.index || (old.index.empty() && now.index.empty()),
              "an index written for more than 6000 persons");
        return;
    }
    Check(now.index.size() >= static_cast<std::size_t>(persons) * 10,
          "the index is shorter than the person file");
    for (long n = 1; n <= persons; ++n) {
        const auto p = RecordAt<database::PersonRecord>(now.persons, n);
        const database::NameIndexEntry key = database::BuildNameKey(p.Name);
        if (now.index.compare(static_cast<std::size_t>(n - 1) * 10, 10, database::View(key)) != 0) {
            Fail("an index entry that is not its person's key", "person " + std::to_string(n));
        }
    }
    const std::size_t written = static_cast<std::size_t>(persons) * 10;
    if (old.index.size() > written &&
        now.index.compare(written, std::string::npos, old.index, written) != 0) {
        Fail("the index rebuild changed the entries beyond the last person");
    }
}

}  // namespace import_target

inline int ImportOneInput(const std::uint8_t* data, std::size_t size, ImportDialect dialect) {
    using namespace import_target;
    const auto parts = SplitInput(AsText(data, size), 7);
    const std::string control = Part(parts[0]);
    const unsigned char answers = control.empty() ? 0 : static_cast<unsigned char>(control[0]);
    const unsigned char disk = control.size() < 2 ? 0 : static_cast<unsigned char>(control[1]);
    long room = 0;
    if (control.size() >= 4) {
        room = static_cast<unsigned char>(control[2]) * 256 + static_cast<unsigned char>(control[3]);
    }
    const int date_format = (answers & 7) % 7;
    const int title_placement = ((answers >> 3) & 3) + 1;

    const ScratchDir& dir = ScratchDir::Get();
    dir.Clear();
    WriteDatabase(parts, 1);
    dir.Write("IN.GED", Part(parts[5]));
    if (parts[6]) {
        dir.Write("ALPHFILE.DT4", *parts[6]);
    }
    const Files old = ReadFiles(dir);

    GuardedHostIo io(dir.path());
    if ((disk & 1) != 0) {
        io.FailWritesAfter(room, (disk & 2) != 0 ? EIO : ENOSPC);
    }
    std::string script = "A\nC\n\nIN.GED\n\n";
    script += dialect == ImportDialect::Paf20 ? "0\n" + std::to_string(date_format) + "\n" : "1\n";
    script += std::to_string(title_placement) + "\nY\n";
    script += "\n\n\n";  // for "push enter" when the set-up refuses the file
    std::string transcript;
    {
        ScriptedRun run(dir.path(), io);
        const Ending ending = run.Run(script, gedcom::RunConverter);
        transcript = run.Transcript();
        // Status 1: the import could not write its journal and did not
        // start.
        if (ending != Ending::Ended && ending != Ending::Refused) {
            Fail("the import did not end the program", transcript);
        }
    }
    Check(io.open_files() == 0, "a file left open after the import");

    const bool index_built = transcript.find("\nAll done!\n") != std::string::npos;
    if (!index_built) {
        // All or nothing: an import that did not get through is undone, at
        // once, or (when the disk failed the undo too) by the next start.
        // An import whose undo failed too keeps its journal, and the next
        // start undoes it. (The journal, not the screen, tells: the screen
        // also shows the input's own names.)
        if (dir.Read("SWIMPORT.JNL")) {
            io.LiftWriteLimit();
            platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()), io);
            const database::RecoveryResult recovered = database::RecoverUnfinishedImport(files, "");
            Check(recovered.outcome == database::Recovery::RolledBack,
                  "the next start did not undo an import that could not undo itself");
        }
        Check(!dir.Read("SWIMPORT.JNL"), "an import that did not get through left its journal");
        const Files after = ReadFiles(dir);
        Check(after.persons == old.persons && after.marriages == old.marriages &&
                  after.messages == old.messages && after.locations == old.locations &&
                  after.index == old.index,
              "an import that did not get through changed the database");
        if (io.write_failed()) {
            // The report of an import that stopped is written after the
            // undo; a disk that fills up there costs only the report.
            Check(transcript.find("Error trying to write file: ") != std::string::npos ||
                      transcript.find("The import cannot start: ") != std::string::npos ||
                      transcript.find("The report could not be written to ") != std::string::npos,
                  "a failed write was not reported");
        }
        return 0;
    }

    const Files now = ReadFiles(dir);
    const bool pass3 = dialect == ImportDialect::Paf21;
    if (pass3) {
        CheckOldMarriages(old.marriages, now.marriages);
    }
    const long persons = CheckNewRecords<database::PersonRecord>(old.persons, now.persons,
                                                                 database::PersonRecord::kFileName);
    const long marriages = CheckNewRecords<database::MarriageRecord>(
        old.marriages, now.marriages, database::MarriageRecord::kFileName, pass3);
    const long messages = CheckNewRecords<database::MessageLine>(old.messages, now.messages,
                                                                 database::MessageLine::kFileName);
    const long locations = CheckNewRecords<database::LocationRecord>(
        old.locations, now.locations, database::LocationRecord::kFileName);

    // The import's report is written once the import is kept: a disk that
    // fills up there costs only the report, and the import says so.
    if (io.write_failed() &&
        transcript.find("The report could not be written to ") == std::string::npos) {
        Fail("the run went on to the index after a failed write", transcript);
    }
    CheckFinishedDatabase(old, now, dialect, persons, marriages, messages, locations);
    return 0;
}

}  // namespace fuzz
