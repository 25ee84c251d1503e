// Files that are not what they seem: a person text file or a GEDCOM file
// that is a device, a FIFO or a directory is refused with a message, and a
// line far longer than any real one is cut with a message, in the export
// and in the import alike.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "gedcom/converter_program.h"
#include "import_test_rig.h"
#include "platform/dos_files.h"
#include "support/has_text.h"

namespace gedcom {
namespace {

using gedcom_test::ConverterRig;
using gedcom_test::Ending;
using gedcom_test::EndingName;
using gedcom_test::FixtureDatabase;

// The expected messages below spell this limit out as 65536, so a change of the reader's limit
// needs those texts changed with it.
constexpr std::size_t kLongest = platform::TextReader::kLongestLine;

// Resumes one character after the start of each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Each case would go wrong in its own way if it were read as a plain file: the zero and random
// devices never end, the null device looks like an empty file, and a directory has no text to
// read.
TEST(HostileFiles, APersonTextFileThatIsNoFileIsReportedAndTheExportGoesOn) {
    const struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; the
        // directory and the name come in as arguments.
        void (*make)(const TempDir&, const std::string&);
    } cases[] = {
        {"ZERO.TXT", [](const TempDir& d, const std::string& n) {
             ASSERT_EQ(::symlink("/dev/zero", (d / n).c_str()), 0);
         }},
        {"RANDOM.TXT", [](const TempDir& d, const std::string& n) {
             ASSERT_EQ(::symlink("/dev/urandom", (d / n).c_str()), 0);
         }},
        {"NULL.TXT", [](const TempDir& d, const std::string& n) {
             ASSERT_EQ(::symlink("/dev/null", (d / n).c_str()), 0);
         }},
        {"PIPE.TXT", [](const TempDir& d, const std::string& n) {
             // Nothing ever writes to this FIFO, so a plain blocking open for reading would wait
             // forever: the test would hang instead of failing.
             ASSERT_EQ(::mkfifo((d / n).c_str(), 0644), 0);
         }},
        {"FOLDER.TXT", [](const TempDir& d, const std::string& n) { d.MakeDir(n); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        FixtureDatabase db;
        const int ann = db.AddPerson("Ann Smith", 'F');
        // A message line that starts with "$$" names a text file to export in its place. The
        // ordinary line added after it shows whether the export goes on past the refused file.
        db.AddMessage(ann, std::string("$$") + c.name);
        db.AddMessage(ann, "a line after the text file");
        db.Write(dir);
        c.make(dir, c.name);
        ConverterRig rig(dir.path());
        const Ending ending = rig.Run("C\nC\n\nOUT.GED\nY\n", RunConverter);
        EXPECT_EQ(ending, Ending::Ended) << EndingName(ending);
        const std::string transcript = rig.Transcript();
        EXPECT_TRUE(
            HasText(transcript, "\nError trying to open textfile called: " + std::string(c.name)));
        EXPECT_TRUE(HasText(transcript, "\nFINISHED\n"));
        const std::string gedcom = dir.Read("OUT.GED");
        // One person with one short note stays far below this bound, so device bytes copied into
        // the export would push the file over it.
        EXPECT_LT(gedcom.size(), 1000u);
        // The expected text ends in a blank, not in CR LF: a note taken from a message line is
        // exported with at least one blank after it.
        EXPECT_TRUE(HasText(gedcom, "\r\n1 NOTE a line after the text file "));
    }
}

// The file has to be refused when it is opened, before a record is written: the person file must
// still equal the bytes built in memory.
TEST(HostileFiles, AGedcomFileThatIsNoFileIsNotImported) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a device");
        TempDir dir;
        FixtureDatabase db;
        db.AddPerson("Old Person", 'M');
        db.Write(dir);
        if (fifo) {
            ASSERT_EQ(::mkfifo((dir / "IN.GED").c_str(), 0644), 0);
        } else {
            ASSERT_EQ(::symlink("/dev/zero", (dir / "IN.GED").c_str()), 0);
        }
        ConverterRig rig(dir.path());
        const Ending ending = rig.Run("A\nC\n\nIN.GED\n\n", RunConverter);
        EXPECT_EQ(ending, Ending::Ended) << EndingName(ending);
        const std::string transcript = rig.Transcript();
        EXPECT_TRUE(HasText(transcript, "\nOPENING IN.GED\n\nError trying to open file: IN.GED\n"));
        EXPECT_EQ(dir.Read("FAMLFILE.DT4"), FixtureDatabase::Bytes(db.persons));
    }
}

TEST(HostileFiles, AnOverlongLineOfAPersonTextFileIsCutInTheExport) {
    TempDir dir;
    FixtureDatabase db;
    const int ann = db.AddPerson("Ann Smith", 'F');
    db.AddMessage(ann, "$$NOTES.TXT");
    db.Write(dir);
    // The part beyond the limit, 70000 characters, is itself longer than the limit. A reader that
    // took the rest for a new line would therefore show up as an extra, again cut, CONT line.
    const std::string overlong(kLongest + 70000, 'y');
    dir.Write("NOTES.TXT", "short\r\n" + overlong + "\r\nafter\r\n" + overlong + "\r\n");
    ConverterRig rig(dir.path());
    ASSERT_EQ(rig.Run("C\nC\n\nOUT.GED\nY\n", RunConverter), Ending::Ended);
    const std::string transcript = rig.Transcript();
    // Told once for the file, with the first line that was cut.
    EXPECT_EQ(Count(transcript, "of textfile NOTES.TXT is too long:"), 1u) << transcript;
    EXPECT_TRUE(HasText(transcript,
                        "\nLine 2 of textfile NOTES.TXT is too long:\n"
                        "only its first 65536 characters were copied.\n"));
    EXPECT_NE(transcript.find("\nFINISHED\n"), std::string::npos);
    const std::string kept(kLongest, 'y');
    const std::string gedcom = dir.Read("OUT.GED");
    // The match runs without a gap from the first note line to the trailer, so neither a leftover
    // of a cut line nor an extra line can slip in between.
    EXPECT_NE(gedcom.find("\r\n1 NOTE short\r\n2 CONT " + kept + "\r\n2 CONT after\r\n2 CONT " +
                          kept + "\r\n0 TRLR\r\n"),
              std::string::npos);
}

TEST(HostileFiles, AnOverlongGedcomLineIsCutInTheImportAndTheLinesAfterItAreRead) {
    // The overlong line is a note of the first person; the second person
    // comes after it. Both byte files and UTF-16 files.
    const std::string overlong = "1 NOTE " + std::string(kLongest + 100000, 'n');
    const std::vector<std::string> lines = {"0 HEAD",        "0 @I1@ INDI", "1 NAME Ann /Long/",
                                            overlong,        "1 SEX F",     "0 @I2@ INDI",
                                            "1 NAME Bob /After/", "1 SEX M", "0 TRLR"};
    // The limit counts characters, not bytes: in UTF-16 the same note takes twice the bytes, yet
    // the message must be the same.
    for (const bool utf16 : {false, true}) {
        SCOPED_TRACE(utf16 ? "UTF-16" : "bytes");
        TempDir dir;
        // The database starts empty, so Ann becomes record 1 and Bob record 2.
        FixtureDatabase().Write(dir);
        const std::string text = import_test::Gedcom(lines);
        // UTF-16 with its byte-order mark.
        dir.Write("IN.GED", utf16 ? "\xFF\xFE" + import_test::Utf16Le(text) : text);
        ConverterRig rig(dir.path());
        const Ending ending = import_test::RunImport(rig);
        EXPECT_EQ(ending, Ending::Ended) << EndingName(ending);
        const std::string transcript = rig.Transcript();
        // Told once, though each pass reads the line.
        EXPECT_EQ(Count(transcript, "of the GEDCOM file is too long:"), 1u) << transcript;
        EXPECT_TRUE(HasText(transcript,
                            "\nLine 4 of the GEDCOM file is too long:\n"
                            "only its first 65536 characters are read.\n"));
        EXPECT_TRUE(HasText(transcript, "\nAll done!\n"));
        const import_test::DatabaseContents db = import_test::ReadDatabase(dir);
        // Stops the test here on a wrong count, because the checks below read records 1 and 2.
        ASSERT_EQ(db.persons.size(), 2u);
        EXPECT_EQ(db.person(1).Sex, 'F');
        EXPECT_EQ(import_test::Text(db.person(2).Name), "Bob After");
        EXPECT_EQ(db.person(2).Sex, 'M');
    }
}

}  // namespace
}  // namespace gedcom
