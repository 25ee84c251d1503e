// An export over an existing GEDCOM file ("W" at the question) replaces it
// only when the new file is whole: a disk that fills up or fails at any
// point, a stop at the ready question, or a run killed earlier leaves the
// old file byte for byte, and no file where there was none.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "gedcom/converter_program.h"
#include "gedcom_test_rig.h"
#include "support/faulty_host_io.h"
#include "support/has_text.h"

namespace gedcom {
namespace {

using gedcom_test::ConverterRig;
using gedcom_test::Ending;
using gedcom_test::EndingName;
using gedcom_test::FixtureDatabase;

const std::string kOldGedcom = "0 HEAD\r\n1 SOUR an older export\r\n0 @I1@ INDI\r\n0 TRLR\r\n";

FixtureDatabase SomePeople() {
    FixtureDatabase db;
    for (int i = 0; i < 2000; ++i) {
        const int p = db.AddPerson("Person Number" + std::to_string(i), i % 2 ? 'F' : 'M');
        db.AddMessage(p, "a note that takes room in the GEDCOM file");
    }
    return db;
}

// How many bytes a whole export of SomePeople writes.
long BytesOfAWholeExport() {
    TempDir dir;
    SomePeople().Write(dir);
    FaultyHostIo io;
    ConverterRig rig(dir.path(), "", io);
    EXPECT_EQ(rig.Run("C\nC\n\nOUT.GED\nY\n", RunConverter), Ending::Ended);
    return static_cast<long>(dir.Read("OUT.GED").size());
}

TEST(ExportReplace, AFailingDiskLeavesTheOldGedcomFileByteForByte) {
    const long whole = BytesOfAWholeExport();
    ASSERT_GT(whole, static_cast<long>(platform::TextWriter::kFlushAt))
        << "more than one write buffer";
    for (const bool old_file : {true, false}) {
        // At once, in the first buffer, half way, one byte short.
        for (const long room : {0L, 100L, whole / 2, whole - 1}) {
            for (const int error : {ENOSPC, EIO}) {
                SCOPED_TRACE(std::string(old_file ? "over an old file" : "no old file") +
                             ", room for " + std::to_string(room) + " of " +
                             std::to_string(whole) + (error == EIO ? ", I/O error" : ", disk full"));
                TempDir dir;
                SomePeople().Write(dir);
                if (old_file)
                    dir.Write("OUT.GED", kOldGedcom);
                FaultyHostIo io;
                io.FailWritesAfter(room, error);
                ConverterRig rig(dir.path(), "", io);
                const Ending ending =
                    rig.Run(old_file ? "C\nC\n\nOUT.GED\nW\nY\n" : "C\nC\n\nOUT.GED\nY\n",
                            RunConverter);
                EXPECT_EQ(ending, Ending::Ended) << EndingName(ending);
                io.Heal();
                const std::string transcript = rig.Transcript();
                EXPECT_TRUE(HasText(transcript,
                                    "\nError trying to write file: OUT.GED\n"
                                    "The GEDCOM file is not complete.\n"));
                EXPECT_EQ(dir.Exists("OUT.GED"), old_file);
                if (old_file) {
                    EXPECT_EQ(dir.Read("OUT.GED"), kOldGedcom);
                }
                EXPECT_FALSE(dir.Exists("OUT.GED.$$$"));
            }
        }
    }
}

TEST(ExportReplace, AWholeExportReplacesTheOldFileAndAStopKeepsIt) {
    const struct Case {
        const char* name;
        const char* keys;
        bool replaced;
    } cases[] = {
        {"written over", "C\nC\n\nOUT.GED\nW\nY\n", true},
        {"not ready", "C\nC\n\nOUT.GED\nW\nN\n", false},
        {"no database", "C\nC\nNOWHERE\nOUT.GED\nW\n\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        SomePeople().Write(dir);
        dir.Write("OUT.GED", kOldGedcom);
        // Left by an export that was killed part way.
        dir.Write("OUT.GED.$$$", "0 HEAD\r\n1 SOUR Stemwick 4.3\r\n0 @I1");
        ConverterRig rig(dir.path());
        const Ending ending = rig.Run(c.keys, RunConverter);
        EXPECT_EQ(ending, Ending::Ended) << EndingName(ending);
        const std::string now = dir.Read("OUT.GED");
        if (c.replaced) {
            EXPECT_EQ(now.substr(0, 8), "0 HEAD\r\n");
            EXPECT_NE(now.find("Number599"), std::string::npos);
            EXPECT_EQ(now.substr(now.size() - 8), "0 TRLR\r\n");
        } else {
            EXPECT_EQ(now, kOldGedcom);
        }
        EXPECT_FALSE(dir.Exists("OUT.GED.$$$")) << rig.Transcript();
    }
}

}  // namespace
}  // namespace gedcom
