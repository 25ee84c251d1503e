// The rebuild of ALPHFILE.DT4: its screen, its pauses, the index written
// record by record at the persons' own numbers, old records beyond the last
// person kept, the 6000-name limit and the file errors that end it.
#include "database/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_files.h"
#include "database/person_record.h"
#include "gedcom/gedcom_test_rig.h"
#include "support/faulty_host_io.h"
#include "support/has_text.h"
#include "support/temp_dir.h"

namespace database {
namespace {

using gedcom_test::ConverterRig;
using gedcom_test::Ending;
using gedcom_test::Padded;

// A person file of persons with these names, in the directory `sub` ("" for
// the directory itself).
void WritePersons(const TempDir& dir, const std::vector<std::string>& names,
                  const std::string& sub = "") {
    std::string bytes;
    for (std::size_t i = 0; i < names.size(); ++i) {
        PersonRecord person = BlankPersonRecord(static_cast<int>(i) + 1);
        SetText(person.Name, names[i]);
        bytes += ToBytes(person);
    }
    dir.Write(sub.empty() ? "FAMLFILE.DT4" : sub + "/FAMLFILE.DT4", bytes);
}

// The rebuild's screen is the rig's; `finished` counts how often it said it
// had come to its end.
class RigReport : public RebuildReport {
public:
    RigReport(platform::Pc& pc, int* finished) : pc_(pc), finished_(finished) {}
    void PrintLine(std::string_view text) override {
        pc_.screen().Write(text);
        pc_.screen().NewLine();
        pc_.Changed();
    }
    void Pause(int seconds) override { pc_.Pause(seconds); }
    void Finished() override {
        if (finished_ != nullptr) {
            ++*finished_;
        }
    }
    void End() override { pc_.EndProgram(); }

private:
    platform::Pc& pc_;
    int* finished_;
};

// Opens the database under `data_path` and runs the rebuild.
Ending Rebuild(ConverterRig& rig, const std::string& data_path, int* finished = nullptr) {
    return rig.Run("", [&](platform::Pc& pc) {
        auto database = OpenDatabase(pc.files(), data_path);
        ASSERT_TRUE(database.ok()) << database.error().detail;
        RigReport report(pc, finished);
        RebuildNameIndex(pc.files(), database.value(), data_path, report);
    });
}

// The line the rebuild shows for a person: the name as stored, two spaces
// and the key (the transcript drops trailing blanks).
std::string PersonLine(const std::string& name, const std::string& key) {
    std::string line = Padded(name, 40) + "  " + key;
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

TEST(NameIndexRebuild, ShowsEachPersonAndWritesTheKeysAtTheirNumbers) {
    TempDir dir;
    WritePersons(dir, {"John Smith", "Mary Ann Lee", "", "Not used"});
    ConverterRig rig(dir.path());
    EXPECT_EQ(Rebuild(rig, ""), Ending::Ended);
    EXPECT_EQ(dir.Read("ALPHFILE.DT4"), "SMITHJOHN LEE  MARY           USED NOT U");
    const std::string expected =
        "\n"
        "Constructing alpha file - please wait\n" +
        PersonLine("John Smith", "SMITHJOHN ") + "\n" + PersonLine("Mary Ann Lee", "LEE  MARY ") +
        "\n" + "\n" +  // the empty name and its blank key
        PersonLine("Not used", "USED NOT U") + "\n" +
        "\n"
        "Writing new alpha index to file\n"
        "All done!\n"
        "\n"
        "It would be a good idea to run KINUTIL menu item Q to be sure "
        "the file\n"
        "structure is ok.\n";
    EXPECT_EQ(rig.Transcript(), expected);
    EXPECT_EQ(rig.pauses(), (std::vector<int>{4, 1, 5}));
    EXPECT_EQ(rig.beeps(), 0);
}

TEST(NameIndexRebuild, KeepsOldRecordsBeyondTheLastPersonAndFindsTheFileInAnyCase) {
    TempDir dir;
    dir.MakeDir("DATA");
    WritePersons(dir, {"John Smith", "Mary Ann Lee"}, "DATA");
    dir.Write("DATA/alphfile.dt4", "XXXXXXXXXXYYYYYYYYYYZZZZZZZZZZ");
    ConverterRig rig(dir.path());
    EXPECT_EQ(Rebuild(rig, "DATA\\"), Ending::Ended);
    EXPECT_EQ(dir.Read("DATA/alphfile.dt4"), "SMITHJOHN LEE  MARY ZZZZZZZZZZ");
    EXPECT_FALSE(dir.Exists("DATA/ALPHFILE.DT4"));
}

TEST(NameIndexRebuild, AMissingIndexIsCreatedAndAnEmptyPersonFileWritesNothing) {
    TempDir dir;
    WritePersons(dir, {});
    ConverterRig rig(dir.path());
    EXPECT_EQ(Rebuild(rig, ""), Ending::Ended);
    ASSERT_TRUE(dir.Exists("ALPHFILE.DT4"));
    EXPECT_EQ(dir.Read("ALPHFILE.DT4"), "");
    EXPECT_TRUE(HasText(rig.Transcript(), "Writing new alpha index to file\nAll done!\n"));
}

TEST(NameIndexRebuild, TakesUpTo6000NamesAndRefusesMore) {
    struct Case {
        int persons;
        bool index_written;
    };
    for (const Case c : {Case{6000, true}, Case{6001, false}}) {
        TempDir dir;
        std::vector<std::string> names;
        for (int i = 1; i <= c.persons; ++i) {
            names.push_back("Given" + std::to_string(i) + " Surname");
        }
        WritePersons(dir, names);
        dir.Write("ALPHFILE.DT4", "OLD INDEX ");
        ConverterRig rig(dir.path());
        EXPECT_EQ(Rebuild(rig, ""), Ending::Ended);
        const std::string index = dir.Read("ALPHFILE.DT4");
        const std::string transcript = rig.Transcript();
        if (c.index_written) {
            ASSERT_EQ(index.size(), 60000u);
            EXPECT_EQ(index.substr(0, 10), "SURNAGIVEN");
            EXPECT_EQ(index.substr(59990), "SURNAGIVEN");
            EXPECT_EQ(rig.pauses(), (std::vector<int>{4, 1, 5}));
        } else {
            EXPECT_EQ(index, "OLD INDEX ");
            const std::string refusal =
                "\nConstructing alpha file - please wait\n"
                "This program can only create alpha file for up to 6000 names\n"
                "Your file is larger than that now.\n"
                "Start KINHALL and choose R to reconstruct alpha index.\n";
            EXPECT_EQ(transcript, refusal);
            EXPECT_EQ(rig.pauses(), (std::vector<int>{4, 4}));
        }
    }
}

TEST(NameIndexRebuild, ARefusedRebuildStillCreatesAMissingIndexFile) {
    TempDir dir;
    WritePersons(dir, std::vector<std::string>(6001, "A Person"));
    ConverterRig rig(dir.path());
    EXPECT_EQ(Rebuild(rig, ""), Ending::Ended);
    ASSERT_TRUE(dir.Exists("ALPHFILE.DT4"));
    EXPECT_EQ(dir.Read("ALPHFILE.DT4"), "");
}

// The import keeps itself when the rebuild says it has come to its end:
// once the index is written, or once it is refused for its size, and never
// when the index could not be written.
TEST(NameIndexRebuild, SaysItHasFinishedOnlyWhenTheIndexIsWrittenOrRefused) {
    struct Case {
        const char* name;
        std::size_t persons;
        bool index_fails;
        int finished;
    };
    for (const Case& c : {Case{"written", 2, false, 1}, Case{"refused over 6000", 6001, false, 1},
                          Case{"cannot be written", 2, true, 0}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WritePersons(dir, std::vector<std::string>(c.persons, "A Person"));
        FaultyHostIo io;
        if (c.index_fails) {
            io.FailOpen("ALPHFILE", EACCES);
        }
        ConverterRig rig(dir.path(), "", io);
        int finished = 0;
        EXPECT_EQ(Rebuild(rig, "", &finished), Ending::Ended);
        EXPECT_EQ(finished, c.finished);
    }
}

TEST(NameIndexRebuild, AnIndexThatCannotBeWrittenEndsTheProgramWithAMessage) {
    TempDir dir;
    WritePersons(dir, {"John Smith", "Mary Ann Lee"});
    FaultyHostIo io;
    ConverterRig rig(dir.path(), "", io);
    io.FailOpen("ALPHFILE", EACCES);
    EXPECT_EQ(Rebuild(rig, ""), Ending::Ended);
    EXPECT_TRUE(HasText(rig.Transcript(), "Error trying to open file: alphfile.DT4\n"));
    EXPECT_EQ(rig.Transcript().find("All done!"), std::string::npos);

    TempDir full;
    WritePersons(full, {"John Smith", "Mary Ann Lee"});
    FaultyHostIo full_io;
    ConverterRig full_rig(full.path(), "", full_io);
    full_io.FailWritesAfter(0, ENOSPC);
    EXPECT_EQ(Rebuild(full_rig, ""), Ending::Ended);
    EXPECT_TRUE(HasText(full_rig.Transcript(), "Error trying to write file: alphfile.DT4\n"));
    EXPECT_EQ(full_rig.Transcript().find("All done!"), std::string::npos);
}

}  // namespace
}  // namespace database
