// The export from a database it may not write: a read-only disk or
// directory, a backup copy. It opens no database file for writing, exports
// the same GEDCOM file as from a writable copy, and names a database file
// that is missing where it cannot be created.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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

constexpr const char* kStopped = "\nProgram stopped - no merging done\n\npush enter\n";
// Export the database in C:\DATA to C:OUT.GED; when the set-up stops, the
// Enter after the GEDCOM file's name answers its "push enter".
constexpr const char* kExport = "C\nC\nC:\\DATA\nOUT.GED\nY\n\n";
constexpr const char* kStoppedExport = "C\nC\nC:\\DATA\nOUT.GED\n\n";

FixtureDatabase Family() {
    return gedcom_test::WholeFamily({"John Smith", "Mary Jones", "Paul Smith", "York", "a note"});
}

const char* const kFiles[] = {"FAMLFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"};

struct Exported {
    std::string transcript;
    std::string gedcom;
    std::vector<std::string> written_dt4;  // DT4 files opened for writing
};

Exported Export(bool read_only, const char* missing = nullptr) {
    TempDir dir;
    Family().Write(dir, "DATA");
    if (missing != nullptr) {
        EXPECT_EQ(std::remove((dir / "DATA/" + missing).c_str()), 0);
    }
    FaultyHostIo io;
    if (read_only)
        io.RefuseWrites(dir / "DATA/");
    ConverterRig rig(dir.path(), "", io);
    const Ending ending = rig.Run(missing == nullptr ? kExport : kStoppedExport, RunConverter);
    EXPECT_EQ(ending, Ending::Ended) << EndingName(ending);
    io.Heal();
    // The export leaves the database as it found it, a missing file missing.
    for (const char* name : kFiles) {
        const bool was_there = missing == nullptr || std::string(name) != missing;
        EXPECT_EQ(dir.Exists(std::string("DATA/") + name), was_there) << name;
    }
    return Exported{rig.Transcript(), dir.Exists("OUT.GED") ? dir.Read("OUT.GED") : "",
                    io.OpenedForWriting(".DT4")};
}

TEST(ReadOnlyExport, AWholeExportOpensNoDatabaseFileForWriting) {
    const Exported writable = Export(false);
    const Exported read_only = Export(true);
    for (const Exported* run : {&writable, &read_only}) {
        EXPECT_TRUE(HasText(run->transcript, "\nFINISHED\n"));
        EXPECT_EQ(run->written_dt4, std::vector<std::string>{});
    }
    // Every person and the marriage reached the file, the same from both.
    for (const char* line :
         {"1 NAME John  /Smith/", "1 NAME Mary  /Jones/", "1 NAME Paul  /Smith/", "2 PLAC York",
          "1 NOTE a note", "0 @F1@ FAM", "1 CHIL @I3@", "0 TRLR"}) {
        EXPECT_TRUE(HasText(read_only.gedcom, line));
    }
    EXPECT_EQ(read_only.gedcom, writable.gedcom);
}

TEST(ReadOnlyExport, AFileMissingWhereItCannotBeCreatedIsNamed) {
    for (const char* missing : kFiles) {
        SCOPED_TRACE(missing);
        const Exported run = Export(true, missing);
        const std::string said = "\nC:\\DATA\\" + std::string(missing) +
                                 " is missing and cannot be created on a write-protected disk.\n" +
                                 kStopped;
        const std::string& transcript = run.transcript;
        ASSERT_GE(transcript.size(), said.size());
        EXPECT_EQ(transcript.substr(transcript.size() - said.size()), said) << transcript;
        EXPECT_EQ(run.written_dt4.size(), 1u) << "the one try to create the missing file";
    }
}

}  // namespace
}  // namespace gedcom
