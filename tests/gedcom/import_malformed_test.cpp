// Malformed GEDCOM files appended to a database that holds people: every
// one ends in an orderly way (no crash, no hang), writes no record half and
// keeps the old records byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database/fixed_text.h"
#include "database/location_record.h"
#include "import_test_rig.h"
#include "support/has_text.h"

namespace gedcom {
namespace {

using namespace import_test;

// Gives the bytes of the file, not its path, so that a case can search the text and cut it before
// it is written into the test's own directory.
std::string RealFile(const std::string& name) {
    return TestDataFile("gedcom/" + name);
}

// The same for the files of the 2.0 dialect; the cases that use it set paf20, since the dialect is
// an answer given to the import.
std::string Fixture20(const std::string& name) {
    return TestDataFile("gedcom20/" + name);
}

// Bytes of every value from a fixed generator, so that the file is the same
// in every run.
std::string Garbage(std::size_t size, std::uint32_t seed) {
    // The seed is a copy, and unsigned arithmetic wraps at 32 bits, so one seed gives one sequence
    // on every platform.
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top eight bits are taken because the low bits of such a generator repeat after a
        // short cycle: its lowest bit merely alternates between 0 and 1.
        bytes += static_cast<char>(seed >> 24);
    }
    return bytes;
}

// The old database: two persons, their marriage with a child, a place and a
// message line. Nothing in it is incomplete, so no import may change it.
FixtureDatabase OldDatabase() {
    return gedcom_test::OldFamily();
}

// One unbroken run with no blank in it, so that code which splits long text at blanks finds no
// place to split. LongWords is its counterpart.
const std::string kLong(20000, 'x');
std::string LongWords() {
    std::string text;
    // "word " has 5 characters, so the loop ends after 4000 turns with exactly 20000 characters,
    // the last one a blank: the same length as kLong, but with a break every few characters.
    while (text.size() < 20000) {
        text += "word ";
    }
    return text;
}

TEST(ImportMalformed, EveryFileEndsInAnOrderlyWayAndKeepsTheOldRecords) {
    // The real file is read once, and its cut copy is made before the table is built.
    const std::string royal = RealFile("royal92.ged");
    // Cut inside an individual record, in the middle of a line.
    const std::size_t cut = royal.find("1 NAME", royal.size() / 2) + 4;
    struct Case {
        const char* what;
        std::string file;
        bool paf20;
        const char* shown;  // a line the screen must show, or nullptr
    };
    // Strings with NUL bytes are built with an explicit length, because building from a plain
    // literal would stop at the first NUL. The UTF-16 case keeps 97 bytes after its two-byte mark,
    // that is 48 whole characters and half of the next one, the "F" in "1 FAMS @F1@".
    const std::vector<Case> cases = {
        {"cut in the middle of a record", royal.substr(0, cut), false,
         "The GEDCOM file has no 0 TRLR line: its end is read as the last line."},
        {"cut 2.0 file", Fixture20("family.ged").substr(0, 300), true,
         "The GEDCOM file has no 0 EOF line: its end is read as the last line."},
        {"binary garbage", Garbage(50000, 7), false, nullptr},
        {"binary garbage read as 2.0", Garbage(50000, 11), true, nullptr},
        {"garbage after a header", "0 HEAD\r\n1 CHAR UTF-8\r\n" + Garbage(20000, 3), false,
         nullptr},
        {"lines of 20000 characters",
         Gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME " + kLong, "1 TITL " + kLong, "1 OCCU " + kLong,
                 "1 BIRT", "2 DATE " + kLong, "2 PLAC " + kLong, "1 NOTE " + kLong,
                 "2 CONT " + LongWords(), "1 REFN " + kLong, "1 FAMS @F" + kLong + "@",
                 "0 @F" + kLong + "@ FAM", "1 HUSB @I1@", "1 CHIL @I" + kLong, kLong, "0 TRLR"}),
         false, nullptr},
        {"empty lines everywhere",
         Gedcom({"", "0 HEAD", "", "0 @I1@ INDI", "", "1 NAME Ann /Blank/", "", "1 FAMS @F1@", "",
                 "0 @F1@ FAM", "", "1 WIFE @I1@", "", "", "0 TRLR", ""}),
         false, nullptr},
        {"NUL bytes",
         Gedcom({"0 HEAD", std::string("\0\0\0", 3), "0 @I1@ INDI",
                 std::string("1 NAME A\0n /N\0ul/", 17), std::string("1 SEX \0", 7),
                 std::string("1 FAMS @F\0@", 11), std::string("0 @F\0@ FAM", 10), "1 HUSB @I1@",
                 std::string("\0 TRLR", 6), "0 TRLR"}),
         false, nullptr},
        {"references without @",
         Gedcom({"0 HEAD", "0 I1 INDI", "0 @I2 INDI", "0 @I3@ INDI", "1 FAMS F1", "1 FAMC @F2",
                 "1 FAMS @F3@", "0 @F3@ FAM", "1 HUSB I3", "1 WIFE @I3", "1 CHIL", "0 F3 FAM",
                 "0 TRLR"}),
         false, "ERROR IN   1 FAMS    LINE"},
        {"2.0 references without @",
         Gedcom({"0 HEAD", "0 @1@INDI", "1 NAME Ann /Ref/", "1 FAMI", "2 @5", "1 PARE", "2 @6@",
                 "0 @6@FAMI", "1 HUSB", "2 7", "1 WIFE", "2 @1", "1 CHIL", "2 1", "0 EOF"}),
         true, "ERROR FAMI"},
        {"a looping sibling chain", Fixture20("sibling_loop.ged"), true, nullptr},
        {"a sibling that is its own sibling",
         Gedcom({"0 HEAD", "0 @1@INDI", "1 NAME Ann /Loop/", "1 SIBL", "2 @1@", "1 PARE", "2 @4@",
                 "0 @4@FAMI", "1 CHIL", "2 @1@", "0 EOF"}),
         true, nullptr},
        {"UTF-16 cut at an odd byte",
         std::string("\xFF\xFE") +
             Utf16Le("0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Ann /Wide/\r\n1 FAMS @F1@\r\n1 SEX F")
                 .substr(0, 97),
         false, nullptr},
        {"a file of nothing but line ends", std::string(5000, '\n'), false, nullptr},
    };
    // Each case starts from a new directory with its own copy of the old database, so that one
    // broken file cannot affect the result of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const FixtureDatabase old = OldDatabase();
        old.Write(dir);
        // Read back from disk before the import runs; these bytes are the yardstick for the
        // comparisons at the end of the loop.
        const DatabaseContents before = ReadDatabase(dir);
        dir.Write("IN.GED", c.file);
        ConverterRig rig(dir.path());
        ImportAnswers answers;
        answers.dialect = c.paf20 ? GedcomDialect::Paf20 : GedcomDialect::Paf21;
        // Fixed answers for all cases, so that a difference between them comes from the file and
        // the dialect alone.
        answers.date_format = 1;
        answers.title_placement = 2;
        ASSERT_EQ(RunImport(rig, answers), Ending::Ended);
        const std::string transcript = rig.Transcript();
        // Every pass and the index rebuild ran.
        EXPECT_TRUE(HasText(transcript, "\nAll done!\n"));
        // The line ends around the text make it match as a whole line of the screen, not as part
        // of a longer one.
        if (c.shown != nullptr) {
            EXPECT_TRUE(HasText(transcript, std::string("\n") + c.shown + "\n"));
        }
        const DatabaseContents db = ReadDatabase(dir);
        // New records are appended, so the old file must be a prefix of the new one. Cutting the
        // new bytes to the old length checks this and leaves the number of added records open,
        // which differs from case to case.
        EXPECT_EQ(db.person_bytes.substr(0, before.person_bytes.size()), before.person_bytes);
        EXPECT_EQ(db.marriage_bytes.substr(0, before.marriage_bytes.size()),
                  before.marriage_bytes);
        EXPECT_EQ(db.message_bytes.substr(0, before.message_bytes.size()), before.message_bytes);
        EXPECT_EQ(db.location_bytes.substr(0, before.location_bytes.size()),
                  before.location_bytes);
        // Keeping the old bytes says nothing about the new records, so the whole database is
        // checked too. Comparing with an empty list, not just testing for emptiness, makes a
        // failure print the problems found.
        EXPECT_EQ(SoundnessProblems(db, dir), std::vector<std::string>{});
    }
}

TEST(ImportMalformed, TheThreeLineEndsGiveTheSameDatabase) {
    const std::vector<std::string> lines = {
        "0 HEAD",      "1 CHAR ANSI", "0 @I1@ INDI", "1 NAME Ann /Ends/", "1 BIRT",
        "2 PLAC Rome", "1 NOTE one",  "2 CONT two",  "1 FAMS @F1@",       "0 @I2@ INDI",
        "1 NAME Bob /Ends/",          "1 FAMC @F1@", "0 @F1@ FAM",        "1 WIFE @I1@",
        "1 CHIL @I2@", "0 TRLR",
    };
    std::vector<DatabaseContents> results;
    // The lines are the same in every turn and just the separator changes, so any difference in
    // the files written comes from the way lines are split.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        TempDir dir;
        dir.Write("IN.GED", Gedcom(lines, end));
        ConverterRig rig(dir.path());
        ASSERT_EQ(RunImport(rig), Ending::Ended);
        results.push_back(ReadDatabase(dir));
        EXPECT_EQ(SoundnessProblems(results.back(), dir), std::vector<std::string>{});
    }
    // The first result is checked by content, and the others byte for byte against it. Without the
    // content checks, three equally wrong databases would pass.
    const DatabaseContents& first = results.front();
    ASSERT_EQ(first.persons.size(), 3u);  // Ann, Bob and the husband of pass 3
    EXPECT_EQ(Text(first.person(1).Name), "Ann Ends");
    EXPECT_EQ(first.Place(first.person(1).EventPlace(1)), "Rome");
    // The text of "2 CONT" makes a message line of its own, the second, after "one" from the NOTE
    // line.
    EXPECT_EQ(Text(first.message(2).Text), "two");
    // Bob is the second individual in the file, so the CHIL line that names him must become link
    // 2.
    EXPECT_EQ(Link(first.marriage(1).Children[0]), 2);
    for (const DatabaseContents& other : results) {
        EXPECT_EQ(other.person_bytes, first.person_bytes);
        EXPECT_EQ(other.marriage_bytes, first.marriage_bytes);
        EXPECT_EQ(other.message_bytes, first.message_bytes);
        EXPECT_EQ(other.location_bytes, first.location_bytes);
        EXPECT_EQ(other.index_bytes, first.index_bytes);
    }
}

// A link holds at most 32767: the import stops before it would write a
// record with a higher number, and leaves every file as it was.
TEST(ImportMalformed, ARecordNumberPast32767StopsTheImportBeforeItIsWritten) {
    TempDir dir;
    std::string locations;
    // Fills the place file to the last number a link can hold. Ann has no place and can be
    // written; "Rome" differs from every stored "Somewhere" and would need record 32768.
    for (int n = 1; n <= 32767; ++n) {
        locations += database::ToBytes(database::NewLocationRecord(n, 1, 1, "Somewhere"));
    }
    dir.Write("LOCATEFL.DT4", locations);
    dir.Write("IN.GED", Gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME Ann /First/", "0 @I2@ INDI",
                                "1 NAME Bob /Second/", "1 BIRT", "2 PLAC Rome", "1 SEX M",
                                "0 TRLR"}));
    ConverterRig rig(dir.path());
    // A stop of this kind is still an orderly end for the rig, so the ending alone does not show
    // it; the transcript and the files do.
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const std::string transcript = rig.Transcript();
    EXPECT_TRUE(HasText(transcript,
                        "\nThis program can only write records numbered up to 32767.\n"
                        "LOCATEFL.DT4 would grow larger than that. The import stops here.\n"));
    EXPECT_EQ(transcript.find("All done!"), std::string::npos);
    // The full file must come back unchanged: no record 32768, and none of the existing ones
    // replaced to make room.
    EXPECT_EQ(dir.Read("LOCATEFL.DT4"), locations);
    // Ann had been written when Bob's place did not fit; the stopped import
    // takes her back out.
    EXPECT_TRUE(HasText(transcript, "The import did not finish, so it has been undone"));
    // The directory held no persons at the start, so undoing the import leaves this file with no
    // bytes.
    EXPECT_EQ(dir.Read("FAMLFILE.DT4"), "");
}

}  // namespace
}  // namespace gedcom
