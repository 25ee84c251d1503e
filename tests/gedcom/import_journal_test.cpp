// An import is all or nothing. Whatever stops it, wherever (a full disk, an
// I/O error, a kill, a power cut, at any change of the disk in any pass or
// in the index rebuild), the database and its text files are afterwards
// byte for byte as before the import or as after the whole import; after a
// kill or a power cut, once the next program has opened the database.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/import_journal.h"
#include "database/name_key.h"
#include "gedcom/converter_program.h"
#include "import_test_rig.h"
#include "support/crashing_host_io.h"
#include "support/faulty_host_io.h"
#include "support/has_text.h"

namespace gedcom {
namespace {

using namespace import_test;
using Fault = CrashingHostIo::Fault;
using gedcom_test::EndingName;

const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "no fault";
        case Fault::DiskFull:
            return "disk full";
        case Fault::IoError:
            return "I/O error";
        case Fault::Kill:
            return "kill";
        case Fault::PowerCut:
            return "power cut";
    }
    return "?";
}

// The old database: 50 persons, with an index, notes, places and person
// text files, and three marriages that lack a spouse, which the 2.1
// import's last pass completes by writing over them.
void WriteOldDatabase(const TempDir& dir) {
    FixtureDatabase db;
    for (int n = 1; n <= 50; ++n) {
        db.AddPerson("Old Person" + std::to_string(n) + " Family" + std::to_string(n % 7),
                     n % 2 == 0 ? 'F' : 'M');
    }
    for (int n = 1; n + 1 <= 20; n += 2) {
        const int m = db.AddMarriage(n, n + 1);
        db.AddChild(m, 20 + n);
    }
    db.AddMarriage(41, 0);
    db.AddMarriage(0, 42);
    db.AddMarriage(43, 0);
    for (int n = 1; n <= 50; n += 5) {
        db.AddPlace(n, 1, "Old Town " + std::to_string(n));
        db.AddMessage(n, "an old note of person " + std::to_string(n));
    }
    db.AddMessage(3, "$$F1N3.TXT");
    db.Write(dir);
    std::string index;
    for (const database::PersonRecord& person : db.persons) {
        index += std::string(database::View(database::BuildNameKey(person.Name)));
    }
    dir.Write("ALPHFILE.DT4", index);
    // An old person's text file; one with a new person's number that the
    // import empties (person 52 gets a long note), and one it leaves alone
    // (person 60 has a short one).
    dir.Write("F1N3.TXT", "old notes of person three\r\n");
    dir.Write("F1N52.TXT", "a leftover file that the import writes over\r\n");
    dir.Write("F1N60.TXT", "a leftover file that the import leaves alone\r\n");
}

// A note of `lines` lines; its continuation lines are `cont` ("2 CONT" in
// the 2.1 dialect, "1 CONT" in the 2.0 dialect).
std::vector<std::string> Note(int person, int lines, const std::string& cont) {
    std::vector<std::string> note{"1 NOTE note 1 of individual " + std::to_string(person)};
    for (int i = 2; i <= lines; ++i) {
        note.push_back(cont + " note " + std::to_string(i) + " of individual " +
                       std::to_string(person));
    }
    return note;
}

int NoteLines(int i) {
    return i == 2 ? 8 : i == 5 ? 30 : i % 3 == 0 ? 2 : 0;
}

// 20 individuals and 8 families; in the 2.1 dialect the last family has no
// wife, so the import adds one.
std::string Gedcom21() {
    std::vector<std::string> lines{"0 HEAD", "1 SOUR TEST", "1 CHAR IBMPC"};
    for (int i = 1; i <= 20; ++i) {
        const std::string id = "@I" + std::to_string(i) + "@";
        lines.push_back("0 " + id + " INDI");
        lines.push_back("1 NAME Given" + std::to_string(i) + " /Surname" + std::to_string(i % 4) +
                        "/");
        lines.push_back(i % 2 == 1 ? "1 SEX M" : "1 SEX F");
        lines.push_back("1 BIRT");
        lines.push_back("2 DATE " + std::to_string(1 + i) + " JAN 18" + std::to_string(10 + i));
        lines.push_back("2 PLAC Town " + std::to_string(i));
        if (i <= 16) {
            lines.push_back("1 FAMS @F" + std::to_string((i + 1) / 2) + "@");
        }
        for (const std::string& note : Note(i, NoteLines(i), "2 CONT")) {
            lines.push_back(note);
        }
    }
    for (int f = 1; f <= 8; ++f) {
        lines.push_back("0 @F" + std::to_string(f) + "@ FAM");
        lines.push_back("1 HUSB @I" + std::to_string(2 * f - 1) + "@");
        if (f < 8) {
            lines.push_back("1 WIFE @I" + std::to_string(2 * f) + "@");
        }
        lines.push_back("1 MARR");
        lines.push_back("2 PLAC Church " + std::to_string(f));
        if (f <= 4) {
            lines.push_back("1 CHIL @I" + std::to_string(16 + f) + "@");
        }
    }
    lines.push_back("0 TRLR");
    return Gedcom(lines);
}

std::string Gedcom20() {
    std::vector<std::string> lines{"0 HEAD", "1 SOUR PAF"};
    for (int i = 1; i <= 20; ++i) {
        lines.push_back("0 @" + std::to_string(i) + "@INDI");
        lines.push_back("1 NAME Given" + std::to_string(i) + " /Surname" + std::to_string(i % 4) +
                        "/");
        lines.push_back(i % 2 == 1 ? "1 SEX M" : "1 SEX F");
        lines.push_back("1 BIRT");
        lines.push_back("2 DATE 18" + std::to_string(10 + i) + "0102");
        lines.push_back("2 PLAC Town " + std::to_string(i));
        if (i <= 16) {
            lines.push_back("1 FAMI");
            lines.push_back("2 @" + std::to_string((i + 1) / 2) + "@");
        } else {
            lines.push_back("1 PARE");
            lines.push_back("2 @" + std::to_string(i - 16) + "@");
        }
        for (const std::string& note : Note(i, NoteLines(i) > 5 ? 5 : NoteLines(i), "1 CONT")) {
            lines.push_back(note);
        }
    }
    for (int f = 1; f <= 8; ++f) {
        lines.push_back("0 @" + std::to_string(f) + "@FAMI");
        lines.push_back("1 HUSB");
        lines.push_back("2 @" + std::to_string(2 * f - 1) + "@");
        lines.push_back("1 WIFE");
        lines.push_back("2 @" + std::to_string(2 * f) + "@");
        if (f <= 4) {
            lines.push_back("1 CHIL");
            lines.push_back("2 @" + std::to_string(16 + f) + "@");
        }
    }
    lines.push_back("0 EOF");
    return Gedcom(lines);
}

struct ImportCase {
    const char* name;
    GedcomDialect dialect;
    std::string (*gedcom)();
};

const ImportCase kCases[] = {
    {"2.1 dialect", GedcomDialect::Paf21, Gedcom21},
    {"2.0 dialect", GedcomDialect::Paf20, Gedcom20},
};

ImportAnswers AnswersFor(GedcomDialect dialect) {
    ImportAnswers answers;
    answers.dialect = dialect;
    answers.date_format = dialect == GedcomDialect::Paf20 ? 2 : 0;
    return answers;
}

// Every file of the directory but the GEDCOM file, by name.
using Files = std::map<std::string, std::string>;

Files Snapshot(const TempDir& dir) {
    Files files;
    std::vector<std::string> names;
    EXPECT_EQ(platform::RealHostIo().ListDirectory(dir.path(), names), 0);
    for (const std::string& name : names) {
        // The GEDCOM file and the import's report beside it are no part of
        // the database.
        if (name != "IN.GED" && name != "IN.LOG") {
            files[name] = dir.Read(name);
        }
    }
    return files;
}

// What differs between two snapshots, as a list of file names.
std::string Differences(const Files& now, const Files& then) {
    std::string differences;
    for (const auto& [name, bytes] : now) {
        const auto was = then.find(name);
        if (was == then.end()) {
            differences += " " + name + " (new)";
        } else if (was->second != bytes) {
            differences += " " + name + " (changed)";
        }
    }
    for (const auto& [name, bytes] : then) {
        if (now.count(name) == 0) {
            differences += " " + name + " (gone)";
        }
    }
    return differences;
}

void ExpectBeforeOrFinished(const Files& now, const Files& before, const Files& finished) {
    EXPECT_TRUE(now == before || now == finished)
        << "against the state before:" << Differences(now, before)
        << "\nagainst the finished import:" << Differences(now, finished);
}

struct Prepared {
    Files before;
    Files finished;
    long changes = 0;  // of the whole import
};

Prepared Prepare(const std::string& gedcom, const ImportAnswers& answers,
                 void (*write_database)(const TempDir&)) {
    Prepared prepared;
    TempDir dir;
    write_database(dir);
    dir.Write("IN.GED", gedcom);
    prepared.before = Snapshot(dir);
    CrashingHostIo io(dir.path());
    ConverterRig rig(dir.path(), "", io);
    EXPECT_EQ(RunImport(rig, answers), Ending::Ended);
    EXPECT_TRUE(HasText(rig.Transcript(), "\nAll done!\n"));
    prepared.finished = Snapshot(dir);
    prepared.changes = io.changes();
    return prepared;
}

// One import stopped by `fault` at change `n`, then, after a kill or a power
// cut, the restarted machine and the next program's look at the database.
void RunWithFault(const std::string& gedcom, const ImportAnswers& answers,
                  void (*write_database)(const TempDir&), const Prepared& prepared, Fault fault,
                  long n) {
    SCOPED_TRACE(std::string(FaultName(fault)) + " at change " + std::to_string(n) + " of " +
                 std::to_string(prepared.changes));
    TempDir dir;
    write_database(dir);
    dir.Write("IN.GED", gedcom);
    CrashingHostIo io(dir.path());
    io.FailAt(n, fault);
    ConverterRig rig(dir.path(), "", io);
    const Ending ending = RunImport(rig, answers);
    EXPECT_TRUE(ending == Ending::Ended || ending == Ending::Refused) << EndingName(ending);
    const bool finished = rig.Transcript().find("\nAll done!\n") != std::string::npos;
    io.Restart();
    const bool undo_failed = HasText(rig.Transcript(), "undoing it failed");
    if (fault == Fault::DiskFull && undo_failed) {
        // A disk with no room at all cannot take back the old bytes of a
        // text file that was emptied; the journal stays, and the next start
        // (here, with room again) undoes the import.
        platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()),
                                      platform::RealHostIo());
        const database::RecoveryResult recovery = database::RecoverUnfinishedImport(files, "");
        EXPECT_EQ(recovery.outcome, database::Recovery::RolledBack) << recovery.error.detail;
    } else if (fault == Fault::DiskFull || fault == Fault::IoError) {
        // The program was still running: it undid the import at once.
        EXPECT_FALSE(dir.Exists("SWIMPORT.JNL")) << rig.Transcript();
        if (!finished) {
            const std::string& said = rig.Transcript();
            const testing::AssertionResult undone =
                HasText(said, "The import did not finish, so it has been undone");
            EXPECT_TRUE(undone || HasText(said, "The import cannot start: ")) << undone.message();
        }
    } else {
        platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()),
                                      platform::RealHostIo());
        const database::RecoveryResult recovery = database::RecoverUnfinishedImport(files, "");
        EXPECT_TRUE(recovery.outcome == database::Recovery::NothingToDo ||
                    recovery.outcome == database::Recovery::RolledBack)
            << static_cast<int>(recovery.outcome) << " " << recovery.error.detail;
    }
    ExpectBeforeOrFinished(Snapshot(dir), prepared.before, prepared.finished);
}

TEST(ImportJournal, AnImportStoppedAtAnyChangeOfTheDiskLeavesTheDatabaseWholeInEitherState) {
    for (const ImportCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string gedcom = c.gedcom();
        const ImportAnswers answers = AnswersFor(c.dialect);
        const Prepared prepared = Prepare(gedcom, answers, WriteOldDatabase);
        ASSERT_GT(prepared.changes, 5);
        // The import must have changed old records and emptied an old text
        // file, or the journal's entries for them go untested.
        EXPECT_NE(prepared.finished.at("ALPHFILE.DT4"), prepared.before.at("ALPHFILE.DT4"));
        if (c.dialect == GedcomDialect::Paf21) {
            EXPECT_NE(prepared.finished.at("F1N52.TXT"), prepared.before.at("F1N52.TXT"));
            EXPECT_EQ(prepared.finished.count("F2N55.TXT"), 1u);
            const std::string& old_marriages = prepared.before.at("MARRFILE.DT4");
            EXPECT_NE(prepared.finished.at("MARRFILE.DT4").substr(0, old_marriages.size()),
                      old_marriages);
        }
        for (const Fault fault : {Fault::DiskFull, Fault::IoError, Fault::Kill, Fault::PowerCut}) {
            for (long n = 1; n <= prepared.changes + 1; ++n) {
                RunWithFault(gedcom, answers, WriteOldDatabase, prepared, fault, n);
                if (HasFailure()) {
                    return;  // one case told is enough
                }
            }
        }
    }
}

// The demo's GEDCOM file, 3000 persons, stopped at 50 changes spread over
// the whole import, into the same database. The records go to the disk a
// buffer at a time, so that the import makes a few dozen changes at most:
// where it makes fewer than 50, every one of them is stopped at.
TEST(ImportJournal, TheRoyalFamiliesStoppedAtSampledChangesLeaveTheDatabaseWhole) {
    const std::string gedcom = TestDataFile("gedcom/royal92.ged");
    ASSERT_FALSE(gedcom.empty());
    const ImportAnswers answers = AnswersFor(GedcomDialect::Paf21);
    const Prepared prepared = Prepare(gedcom, answers, WriteOldDatabase);
    ASSERT_GT(prepared.changes, 10);
    const Fault faults[] = {Fault::PowerCut, Fault::Kill, Fault::DiskFull, Fault::IoError};
    constexpr int kSamples = 50;
    for (int i = 0; i < kSamples; ++i) {
        // Spread evenly, the last one past the end of the import.
        const long n = 1 + (prepared.changes * i) / (kSamples - 1);
        RunWithFault(gedcom, answers, WriteOldDatabase, prepared, faults[i % 4], n);
        if (HasFailure()) {
            return;
        }
    }
}

// The converter looks for an unfinished import as soon as it knows the data
// directory: a stopped one is undone before anything is opened, a running
// one or one that cannot be undone stops the program with status 1.
TEST(ImportJournal, TheConverterUndoesAStoppedImportAndStopsForARunningOne) {
    TempDir dir;
    WriteOldDatabase(dir);
    const Files before = Snapshot(dir);
    platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()),
                                  platform::RealHostIo());
    {
        // An import that had written a person and a new text file when it
        // was killed.
        auto journal = database::ImportJournal::Begin(files, "", "", 51);
        ASSERT_TRUE(journal.ok()) << journal.error().detail;
        dir.Write("FAMLFILE.DT4", before.at("FAMLFILE.DT4") + std::string(230, 'x'));
        dir.Write("F1N51.TXT", "a new note\r\n");
    }
    {
        ConverterRig rig(dir.path());
        EXPECT_EQ(rig.Run("C\nC\n\nOUT.GED\nY\n", RunConverter), Ending::Ended);
        const std::string said = rig.Transcript();
        EXPECT_TRUE(HasText(said,
                            "An earlier import into these files did not finish. It has been "
                            "undone:\nthe database files are as they were before it started.\n"));
        EXPECT_TRUE(HasText(said, "\nFINISHED"));
        ASSERT_EQ(::unlink((dir.path() + "/OUT.GED").c_str()), 0);
        EXPECT_TRUE(Snapshot(dir) == before) << Differences(Snapshot(dir), before);
    }
    {
        auto running = database::ImportJournal::Begin(files, "", "", 51);
        ASSERT_TRUE(running.ok()) << running.error().detail;
        ConverterRig rig(dir.path());
        EXPECT_EQ(rig.Run("A\nC\n\n", RunConverter), Ending::Refused);
        const std::string said = rig.Transcript();
        EXPECT_TRUE(HasText(said,
                            "\nAnother program is importing into these database files right "
                            "now.\nStart again when it has finished.\n"));
        EXPECT_FALSE(HasText(said, "OPENING"));
        EXPECT_EQ(rig.keys_left(), 0u);
    }
    {
        // The journal of the import above, left on a disk that has become
        // write protected.
        ASSERT_TRUE(dir.Exists("SWIMPORT.JNL"));
        FaultyHostIo io;
        io.FailOpen("SWIMPORT.JNL", EROFS);
        ConverterRig rig(dir.path(), "", io);
        EXPECT_EQ(rig.Run("C\nC\n\nOUT.GED\nY\n", RunConverter), Ending::Refused);
        const std::string said = rig.Transcript();
        EXPECT_TRUE(HasText(said,
                            "\nAn earlier import into these files did not finish, and it cannot be "
                            "undone\nhere: the disk or directory is write protected.\nThe database "
                            "files are not opened.\n"));
        EXPECT_FALSE(dir.Exists("OUT.GED"));
    }
}

// The last person text file of an import is written out when it is closed,
// after the last individual; a failure there stops the import like any
// other.
TEST(ImportJournal, AFailedWriteOfTheLastTextFileStopsTheImport) {
    // A host whose person text files cannot be written.
    class FullTextFiles : public FillingDiskHostIo {
    public:
        int Open(const std::string& path, int flags, mode_t mode) override {
            const int fd = FillingDiskHostIo::Open(path, flags, mode);
            if (fd >= 0 && path.find("F1N") != std::string::npos && (flags & O_ACCMODE) != O_RDONLY) {
                text_files_.push_back(fd);
            }
            return fd;
        }
        long Write(int fd, const void* buffer, std::size_t count) override {
            for (const int text : text_files_) {
                if (text == fd) {
                    return -ENOSPC;
                }
            }
            return FillingDiskHostIo::Write(fd, buffer, count);
        }

    private:
        std::vector<int> text_files_;
    };
    TempDir dir;
    FixtureDatabase old;
    old.AddPerson("Old Person", 'M');
    old.Write(dir);
    std::vector<std::string> lines{"0 HEAD", "0 @I1@ INDI", "1 NAME Ann /Long/"};
    for (const std::string& note : Note(1, 8, "2 CONT")) {
        lines.push_back(note);
    }
    lines.push_back("0 TRLR");
    dir.Write("IN.GED", Gedcom(lines));
    const Files before = Snapshot(dir);
    FullTextFiles io;
    ConverterRig rig(dir.path(), "", io);
    EXPECT_EQ(RunImport(rig), Ending::Ended);
    const std::string said = rig.Transcript();
    EXPECT_TRUE(HasText(said, "Error trying to write file: F1N2.TXT\nThe import stops here.\n"));
    EXPECT_FALSE(HasText(said, "All done!"));
    EXPECT_TRUE(HasText(said, "The import did not finish, so it has been undone"));
    EXPECT_TRUE(Snapshot(dir) == before) << Differences(Snapshot(dir), before);
}

// A marriage file of 252 bytes (two whole records of 98 bytes and 56 bytes
// of a third) in a scratch directory, and an import's journal begun on it.
class MarriageFileEndingInsideARecord : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 252; ++i) {
            old_file_ += static_cast<char>('a' + i % 26);
        }
        dir_.Write("MARRFILE.DT4", old_file_);
        auto begun = database::ImportJournal::Begin(files_, "", "", 1);
        ASSERT_TRUE(begun.ok()) << begun.error().detail;
        journal_.emplace(std::move(begun).value());
    }

    TempDir dir_;
    platform::DosFileSystem files_{platform::HostSettings::Defaults(dir_.path()),
                                   platform::RealHostIo()};
    std::string old_file_;
    std::optional<database::ImportJournal> journal_;
};

// The import completes the record the file ends inside, which then reads as
// a whole record; the journal keeps the 56 bytes the file had from its
// start, and the undo puts back those, not a whole record that would leave
// the file longer than it was.
TEST_F(MarriageFileEndingInsideARecord, AnUndoLeavesTheFileAsLongAsItWas) {
    EXPECT_FALSE(journal_->NeedsRecord(database::JournalFile::Marriages, 3, 98));
    // The third record as a read gives it: its 56 bytes, then blanks.
    const std::string read_back = old_file_.substr(196) + std::string(42, ' ');
    ASSERT_TRUE(journal_->KeepRecord(database::JournalFile::Marriages, 3, 98, read_back));
    dir_.Write("MARRFILE.DT4", old_file_.substr(0, 196) + std::string(98, 'M'));
    ASSERT_TRUE(journal_->RollBack());
    EXPECT_EQ(dir_.Read("MARRFILE.DT4"), old_file_);
    EXPECT_FALSE(dir_.Exists("SWIMPORT.JNL"));
}

// When the import's first new record goes over the part of a record at the
// file's end (an append, which keeps nothing) and a later pass writes that
// record again, the journal has the part's bytes from its start, and the
// undo puts them back.
TEST_F(MarriageFileEndingInsideARecord, ThePartOfARecordAtItsEndIsKeptFromTheStart) {
    // The append of record 3 over the old part.
    const std::string appended(98, 'N');
    dir_.Write("MARRFILE.DT4", old_file_.substr(0, 196) + appended);
    EXPECT_FALSE(journal_->NeedsRecord(database::JournalFile::Marriages, 3, 98));
    ASSERT_TRUE(journal_->KeepRecord(database::JournalFile::Marriages, 3, 98, appended));
    dir_.Write("MARRFILE.DT4", old_file_.substr(0, 196) + std::string(98, 'C'));
    ASSERT_TRUE(journal_->RollBack());
    EXPECT_EQ(dir_.Read("MARRFILE.DT4"), old_file_);
}

}  // namespace
}  // namespace gedcom
