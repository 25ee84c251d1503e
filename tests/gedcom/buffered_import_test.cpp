// The import on record files whose appended records wait in a buffer: a
// small import writes each database file once, when it is kept, and still
// reads its own records on the way (pass 3 its new marriages, the index
// rebuild its new persons); a file that cannot take its waiting records
// then stops the import with that file's name, and the import is undone.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "database/name_key.h"
#include "import_test_rig.h"
#include "support/faulty_host_io.h"
#include "support/has_text.h"

namespace gedcom {
namespace {

using namespace import_test;
using gedcom_test::EndingName;

// The disk, with the writes to each file counted by the file's name; the
// writes to one file can be made to fail.
class WatchedWritesHostIo : public FaultyHostIo {
public:
    void FailWritesTo(const std::string& name, int error) {
        failing_ = name;
        error_ = error;
    }
    int writes_to(const std::string& name) const {
        const auto found = writes_.find(name);
        return found == writes_.end() ? 0 : found->second;
    }

    int Open(const std::string& path, int flags, mode_t mode) override {
        const int fd = FaultyHostIo::Open(path, flags, mode);
        if (fd >= 0)
            names_[fd] = path.substr(path.rfind('/') + 1);
        return fd;
    }
    int Close(int fd) override {
        names_.erase(fd);
        return FaultyHostIo::Close(fd);
    }
    long PWrite(int fd, const void* buffer, std::size_t count, off_t offset) override {
        if (const long refused = Watch(fd); refused < 0)
            return refused;
        return FaultyHostIo::PWrite(fd, buffer, count, offset);
    }
    long Write(int fd, const void* buffer, std::size_t count) override {
        if (const long refused = Watch(fd); refused < 0)
            return refused;
        return FaultyHostIo::Write(fd, buffer, count);
    }

private:
    long Watch(int fd) {
        const std::string& name = names_[fd];
        ++writes_[name];
        return !failing_.empty() && name == failing_ ? -error_ : 0;
    }

    std::map<int, std::string> names_;
    std::map<std::string, int> writes_;
    std::string failing_;
    int error_ = EIO;
};

// Adam's family has a child and no wife: pass 3 reads the new marriage and
// gives it a placeholder wife. Adam's birth place and note are a location
// and a message line.
std::string AdamsFamily() {
    return Gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME Adam /First/", "1 SEX M", "1 BIRT",
                   "2 PLAC Eden", "1 NOTE made of dust", "1 FAMS @F1@", "0 @I2@ INDI",
                   "1 NAME Cain /First/", "1 SEX M", "1 FAMC @F1@", "0 @F1@ FAM",
                   "1 HUSB @I1@", "1 CHIL @I2@", "0 TRLR"});
}

const char* const kRecordFiles[] = {"FAMLFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4",
                                    "LOCATEFL.DT4"};

TEST(BufferedImport, EachFileIsWrittenOnceAndTheImportReadsItsOwnRecords) {
    TempDir dir;
    dir.Write("IN.GED", AdamsFamily());
    WatchedWritesHostIo io;
    ConverterRig rig(dir.path(), "", io);
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    EXPECT_TRUE(HasText(rig.Transcript(), "\nAll done!\n"));
    for (const char* name : kRecordFiles)
        EXPECT_EQ(io.writes_to(name), 1) << name;

    const DatabaseContents db = ReadDatabase(dir);
    ASSERT_EQ(db.persons.size(), 3u);
    ASSERT_EQ(db.marriages.size(), 1u);
    // Pass 3 found the new marriage without a wife and gave it person 3.
    EXPECT_EQ(database::TrimRight(database::View(db.person(3).Name)), "*Unknown");
    EXPECT_EQ(db.person(3).Sex, 'F');
    EXPECT_EQ(database::UsableLink(db.person(3).MarriageLinks[0]), 1);
    EXPECT_EQ(database::UsableLink(db.marriage(1).Husband), 1);
    EXPECT_EQ(database::UsableLink(db.marriage(1).Wife), 3);
    EXPECT_EQ(database::UsableLink(db.marriage(1).Children[0]), 2);
    EXPECT_EQ(db.Place(db.person(1).EventPlace(1)), "Eden");
    ASSERT_EQ(db.messages.size(), 1u);
    // The rebuild read all three persons, the placeholder too.
    std::string keys;
    for (const char* name : {"Adam First", "Cain First", "*Unknown"})
        keys += std::string(database::View(database::BuildNameKey(name)));
    EXPECT_EQ(db.index_bytes, keys);
    EXPECT_EQ(SoundnessProblems(db, dir), std::vector<std::string>{});
}

TEST(BufferedImport, AFileThatCannotTakeItsWaitingRecordsStopsTheImportByItsName) {
    for (const char* name : kRecordFiles) {
        for (const int error : {EIO, ENOSPC}) {
            SCOPED_TRACE(std::string(name) + (error == EIO ? ", I/O error" : ", disk full"));
            TempDir dir;
            FixtureDatabase old;
            const int husband = old.AddPerson("Old Husband", 'M');
            const int wife = old.AddPerson("Old Wife", 'F');
            old.AddMarriage(husband, wife);
            old.AddPlace(husband, 1, "Old Town");
            old.AddMessage(wife, "an old note");
            old.Write(dir);
            const std::map<std::string, std::string> before = {
                {"FAMLFILE.DT4", FixtureDatabase::Bytes(old.persons)},
                {"MARRFILE.DT4", FixtureDatabase::Bytes(old.marriages)},
                {"MESSFILE.DT4", FixtureDatabase::Bytes(old.messages)},
                {"LOCATEFL.DT4", FixtureDatabase::Bytes(old.locations)},
            };
            dir.Write("IN.GED", AdamsFamily());
            WatchedWritesHostIo io;
            io.FailWritesTo(name, error);
            ConverterRig rig(dir.path(), "", io);
            const Ending ending = RunImport(rig);
            EXPECT_EQ(ending, Ending::Ended) << EndingName(ending);
            const std::string transcript = rig.Transcript();
            EXPECT_TRUE(HasText(transcript, "\nError trying to write file: " + std::string(name) +
                                                "\nThe import stops here.\n"));
            EXPECT_TRUE(HasText(transcript, "The import did not finish, so it has been undone"));
            EXPECT_FALSE(HasText(transcript, "All done!"));
            for (const auto& [file, bytes] : before)
                EXPECT_EQ(dir.Read(file), bytes) << file;
            for (const char* gone : {"ALPHFILE.DT4", "SWIMPORT.JNL"})
                EXPECT_FALSE(dir.Exists(gone)) << gone;
        }
    }
}

}  // namespace
}  // namespace gedcom
