// Database files opened for reading only: an existing file is never opened
// for writing, so a read-only disk or directory still reads; a missing file
// is created first where the directory lets it, and is named NotFound where
// it does not; the import's read-write open is as it always was.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_files.h"
#include "platform/dos_files.h"
#include "platform/host_settings.h"
#include "support/faulty_host_io.h"
#include "support/temp_dir.h"

namespace database {
namespace {

std::string Person(int number, const std::string& name) {
    PersonRecord person = BlankPersonRecord(number);
    SetText(person.Name, name);
    return ToBytes(person);
}

struct ReadOnlyDisk {
    ReadOnlyDisk() : files(platform::HostSettings::Defaults(dir.path()), io) {}
    TempDir dir;
    FaultyHostIo io;
    platform::DosFileSystem files;
};

TEST(ReadOnlyOpen, AnExistingFileOnAReadOnlyDiskReadsAndRefusesWrites) {
    ReadOnlyDisk disk;
    const std::string two = Person(1, "Ann") + Person(2, "Bob");
    disk.dir.Write("FAMLFILE.DT4", two);
    disk.io.RefuseWrites();
    auto persons = OpenDatabaseFile<PersonRecord>(disk.files, "", FileAccess::ReadOnly);
    ASSERT_TRUE(persons.ok()) << persons.error().detail;
    EXPECT_EQ(RecordCount(persons.value()), 2);
    auto bob = ReadRecord(persons.value(), 2);
    ASSERT_TRUE(bob.has_value());
    EXPECT_EQ(View(bob->Name).substr(0, 4), "Bob ");
    EXPECT_TRUE(disk.io.OpenedForWriting("FAMLFILE").empty());

    // Even where the directory could take it, a store opened for reading
    // does not write.
    disk.io.Heal();
    EXPECT_FALSE(WriteRecord(persons.value(), 3, BlankPersonRecord(3)).ok());
    EXPECT_EQ(disk.dir.Read("FAMLFILE.DT4"), two);
}

TEST(ReadOnlyOpen, AMissingFileIsCreatedWhereTheDirectoryLetsItThenOpenedForReading) {
    ReadOnlyDisk disk;
    auto db = OpenDatabase(disk.files, "", FileAccess::ReadOnly);
    ASSERT_TRUE(db.ok()) << db.error().detail;
    for (const char* name : {"FAMLFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(disk.dir.Read(name), "");
        // The last open of each file is the one the store keeps: for reading.
        int last_flags = -1;
        for (const FaultyHostIo::OpenCall& call : disk.io.open_calls()) {
            if (call.path == disk.dir / name)
                last_flags = call.flags;
        }
        EXPECT_EQ(last_flags & O_ACCMODE, O_RDONLY);
        EXPECT_FALSE(OpensForWriting(last_flags));
    }
}

TEST(ReadOnlyOpen, AMissingFileWhereNothingCanBeCreatedIsNotFoundAndNamed) {
    for (const int error : {EROFS, EACCES}) {
        SCOPED_TRACE(error);
        ReadOnlyDisk disk;
        disk.dir.MakeDir("SW");
        disk.dir.Write("SW/FAMLFILE.DT4", Person(1, "Ann"));
        disk.dir.Write("SW/MARRFILE.DT4", "");
        disk.dir.Write("SW/LOCATEFL.DT4", "");
        disk.io.RefuseWrites("", error);
        auto db = OpenDatabase(disk.files, "C:\\SW\\", FileAccess::ReadOnly);
        ASSERT_FALSE(db.ok());
        EXPECT_EQ(db.fault(), platform::Fault::NotFound) << db.error().detail;
        EXPECT_EQ(FileOfOpenError(db.error()), "C:\\SW\\MESSFILE.DT4");
        EXPECT_FALSE(disk.dir.Exists("SW/MESSFILE.DT4"));
    }
}

TEST(ReadOnlyOpen, OtherFailuresAndTheReadWriteOpenAreAsBefore) {
    ReadOnlyDisk disk;
    disk.io.RefuseWrites();
    // A directory that is not there stays a missing path, not a missing file.
    auto no_dir = OpenDatabase(disk.files, "C:\\NONE\\", FileAccess::ReadOnly);
    ASSERT_FALSE(no_dir.ok());
    EXPECT_EQ(no_dir.fault(), platform::Fault::PathNotFound);
    // A file that cannot be read at all is refused as before.
    disk.io.Heal();
    disk.dir.Write("FAMLFILE.DT4", "");
    disk.io.FailOpen("FAMLFILE", EACCES);
    auto unreadable = OpenDatabase(disk.files, "", FileAccess::ReadOnly);
    ASSERT_FALSE(unreadable.ok());
    EXPECT_EQ(unreadable.fault(), platform::Fault::AccessDenied);
    // Opened for writing, a missing file on a read-only disk is refused
    // for the disk, and an existing one opens for reading and writing.
    disk.io.Heal();
    disk.io.RefuseWrites();
    auto writer = OpenDatabase(disk.files, "");
    ASSERT_FALSE(writer.ok());
    EXPECT_EQ(writer.fault(), platform::Fault::AccessDenied);
    disk.io.Heal();
    auto written = OpenDatabase(disk.files, "");
    ASSERT_TRUE(written.ok()) << written.error().detail;
    EXPECT_TRUE(WriteRecord(written->persons, 1, BlankPersonRecord(1)).ok());
    // The appended record waits in the store's buffer until it is flushed.
    EXPECT_TRUE(written->persons.store().Flush().ok());
    EXPECT_EQ(disk.dir.Read("FAMLFILE.DT4").size(), PersonRecord::kLength);
}

}  // namespace
}  // namespace database
