// The converter on a disk that fails: a write that runs into a full disk or
// an I/O error after a number of bytes, a file that cannot be opened, a
// directory where nothing can be created. An export stopped this way says so
// and leaves the database as it was; an import stopped this way says so and
// leaves every record before the failure whole, the old ones untouched.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "database/location_record.h"
#include "database/marriage_record.h"
#include "database/message_line.h"
#include "database/person_record.h"
#include "gedcom/converter_program.h"
#include "import_test_rig.h"
#include "support/faulty_host_io.h"
#include "support/has_text.h"

namespace gedcom {
namespace {

using gedcom_test::ConverterRig;
using gedcom_test::Ending;
using gedcom_test::EndingName;
using gedcom_test::FixtureDatabase;
using import_test::TestDataFile;

// The old database: complete records only, so that no import may change
// them (pass 3 finds nothing to fill).
FixtureDatabase OldDatabase() {
    return gedcom_test::OldFamily();
}

struct FileCheck {
    const char* name;
    std::size_t length;
    std::string old_bytes;
};

std::vector<FileCheck> OldFiles(const FixtureDatabase& db) {
    return {
        {"FAMLFILE.DT4", database::PersonRecord::kLength, FixtureDatabase::Bytes(db.persons)},
        {"MARRFILE.DT4", database::MarriageRecord::kLength, FixtureDatabase::Bytes(db.marriages)},
        {"MESSFILE.DT4", database::MessageLine::kLength, FixtureDatabase::Bytes(db.messages)},
        {"LOCATEFL.DT4", database::LocationRecord::kLength, FixtureDatabase::Bytes(db.locations)},
    };
}

// Every file starts with its old bytes and holds whole records only, each
// ending in "*" CR LF.
void ExpectOldRecordsKeptAndNewOnesWhole(const TempDir& dir, const FixtureDatabase& old) {
    for (const FileCheck& file : OldFiles(old)) {
        const std::string now = dir.Read(file.name);
        EXPECT_EQ(now.substr(0, file.old_bytes.size()), file.old_bytes)
            << file.name << ": an old record changed";
        EXPECT_EQ(now.size() % file.length, 0u) << file.name << ": a record cut short at the end";
        for (std::size_t end = file.length; end <= now.size(); end += file.length) {
            EXPECT_EQ(now.substr(end - 3, 3), "*\r\n")
                << file.name << ": record " << end / file.length << " is not whole";
        }
    }
}

struct ImportFile {
    const char* name;
    const char* path;  // under the test data
    GedcomDialect dialect;
};

const ImportFile kImportFiles[] = {
    {"2.1 dialect", "gedcom/shakespeare.ged", GedcomDialect::Paf21},
    {"2.0 dialect", "gedcom20/family.ged", GedcomDialect::Paf20},
};

// How many bytes a whole import of `file` writes (text files and index
// included, the report written after it is kept not), on a disk that never
// fails.
long BytesOfAWholeImport(const ImportFile& file) {
    TempDir dir;
    OldDatabase().Write(dir);
    dir.Write("IN.GED", TestDataFile(file.path));
    FaultyHostIo io;
    ConverterRig rig(dir.path(), "", io);
    import_test::ImportAnswers answers;
    answers.dialect = file.dialect;
    EXPECT_EQ(import_test::RunImport(rig, answers), Ending::Ended);
    EXPECT_TRUE(HasText(rig.Transcript(), "\nAll done!\n"));
    return io.bytes_written() - static_cast<long>(dir.Read("IN.LOG").size());
}

// An import is all or nothing: a disk that fails part way leaves every
// file as it was before the import, and nothing of it behind.
void ExpectDatabaseAsBefore(const TempDir& dir, const FixtureDatabase& old) {
    for (const FileCheck& file : OldFiles(old)) {
        EXPECT_EQ(dir.Read(file.name), file.old_bytes) << file.name << " changed";
    }
    for (const char* gone : {"ALPHFILE.DT4", "SWIMPORT.JNL", "F1N4.TXT"}) {
        EXPECT_FALSE(dir.Exists(gone)) << gone << " was left behind";
    }
}

TEST(FailingDisk, AnImportStoppedByTheDiskSaysSoAndLeavesTheDatabaseAsItWas) {
    for (const ImportFile& file : kImportFiles) {
        const long whole = BytesOfAWholeImport(file);
        ASSERT_GT(whole, 1000) << file.name;
        // At once (not even the journal: its first part takes some 200
        // bytes), in the first records, half way, in the index at the end.
        for (const long room : {0L, 400L, whole / 2, whole - 1}) {
            for (const int error : {ENOSPC, EIO}) {
                SCOPED_TRACE(std::string(file.name) + ", room for " + std::to_string(room) +
                             " of " + std::to_string(whole) + " bytes, " +
                             (error == EIO ? "I/O error" : "disk full"));
                TempDir dir;
                const FixtureDatabase old = OldDatabase();
                old.Write(dir);
                dir.Write("IN.GED", TestDataFile(file.path));
                FaultyHostIo io;
                io.FailWritesAfter(room, error);
                ConverterRig rig(dir.path(), "", io);
                import_test::ImportAnswers answers;
                answers.dialect = file.dialect;
                const Ending ending = import_test::RunImport(rig, answers);
                io.Heal();
                const std::string transcript = rig.Transcript();
                if (room == 0) {
                    EXPECT_EQ(ending, Ending::Refused) << EndingName(ending);
                    EXPECT_TRUE(HasText(transcript,
                                        "The import cannot start: SWIMPORT.JNL cannot be "
                                        "written\n"));
                } else {
                    EXPECT_EQ(ending, Ending::Ended) << EndingName(ending);
                    EXPECT_TRUE(HasText(transcript, "Error trying to write file: "));
                    EXPECT_TRUE(
                        HasText(transcript, "The import did not finish, so it has been undone"));
                }
                EXPECT_FALSE(HasText(transcript, "All done!"));
                ExpectDatabaseAsBefore(dir, old);
            }
        }
    }
}

TEST(FailingDisk, AnImportGoesOnWhenItsTextFilesCannotBeCreated) {
    // A note of more than five lines goes to a person text file; on a
    // directory where nothing can be created the import says so for the file
    // and keeps every record.
    TempDir dir;
    const FixtureDatabase old = OldDatabase();
    old.Write(dir);
    dir.Write("IN.GED", import_test::Gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME Ann /Long/",
                                             "1 NOTE one", "2 CONT two", "2 CONT three",
                                             "2 CONT four", "2 CONT five", "2 CONT six",
                                             "2 CONT seven", "2 CONT eight", "0 TRLR"}));
    FaultyHostIo io;
    io.FailOpen(".TXT", EROFS);
    ConverterRig rig(dir.path(), "", io);
    EXPECT_EQ(import_test::RunImport(rig), Ending::Ended);
    const std::string transcript = rig.Transcript();
    EXPECT_TRUE(HasText(transcript, "Error trying to open file: F1N4.TXT"));
    EXPECT_TRUE(HasText(transcript, "\nAll done!\n"));
    ExpectOldRecordsKeptAndNewOnesWhole(dir, old);
    EXPECT_EQ(dir.Read("FAMLFILE.DT4").size(), 4 * database::PersonRecord::kLength);
}

TEST(FailingDisk, AnExportStoppedByTheDiskSaysSoAndLeavesTheDatabaseAlone) {
    const struct Case {
        const char* name;
        void (*fail)(FaultyHostIo&);
        const char* said;
    } cases[] = {
        {"disk full at once", [](FaultyHostIo& io) { io.FailWritesAfter(0, ENOSPC); },
         "\nError trying to write file: OUT.GED\nThe GEDCOM file is not complete.\n"},
        {"disk full half way", [](FaultyHostIo& io) { io.FailWritesAfter(3000, ENOSPC); },
         "\nError trying to write file: OUT.GED\nThe GEDCOM file is not complete.\n"},
        {"I/O error half way", [](FaultyHostIo& io) { io.FailWritesAfter(3000, EIO); },
         "\nError trying to write file: OUT.GED\nThe GEDCOM file is not complete.\n"},
        {"a read-only directory", [](FaultyHostIo& io) { io.FailOpen("OUT.GED", EROFS); },
         "\nError trying to open file: OUT.GED\n"},
        {"a person text file that cannot be opened",
         [](FaultyHostIo& io) { io.FailOpen("NOTES.TXT", EIO); }, "\nFINISHED\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        FixtureDatabase db = OldDatabase();
        for (int i = 0; i < 100; ++i) {
            const int p = db.AddPerson("Person Number" + std::to_string(i), 'M');
            db.AddMessage(p, "a note that takes room in the GEDCOM file");
        }
        db.AddMessage(1, "$$NOTES.TXT");
        db.Write(dir);
        dir.Write("NOTES.TXT", "a text line\r\n");
        const std::vector<FileCheck> before = OldFiles(db);
        FaultyHostIo io;
        c.fail(io);
        ConverterRig rig(dir.path(), "", io);
        const Ending ending = rig.Run("C\nC\n\nOUT.GED\nY\n\n", RunConverter);
        EXPECT_EQ(ending, Ending::Ended) << EndingName(ending);
        io.Heal();
        const std::string transcript = rig.Transcript();
        EXPECT_TRUE(HasText(transcript, c.said));
        for (const FileCheck& file : before) {
            EXPECT_EQ(dir.Read(file.name), file.old_bytes) << file.name;
        }
        EXPECT_EQ(dir.Read("NOTES.TXT"), "a text line\r\n");
    }
}

}  // namespace
}  // namespace gedcom
