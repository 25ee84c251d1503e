// The line numbers the import tells in a file longer than one read of it,
// its lines ending in CR LF, LF and a lone CR in turn: the note records are
// found by a scan that passes over the lines that are not of level 0, and
// the pass over the families passes over the individuals' lines the same
// way, yet every line is counted; the first pass passes over the lines of
// the records it does not keep, yet tells of each one it must.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import_test_rig.h"

namespace gedcom {
namespace {

using namespace import_test;

TEST(ImportLineNumbers, LinesPassedOverAreStillCounted) {
    // Lines 1-2 the header; 3-6 the first individual, with a pointer to a
    // note record at the end of the file; then 1999 individuals of three
    // lines each, lines 7 to 6003 (about 100 kB, so the file takes two
    // reads); then a family at 6004 with "1 DIV" at 6006 (not stored), a
    // family of nobody at 6007, the note record at 6008-6009 and the
    // trailer at 6010.
    constexpr int kPersons = 2000;
    std::vector<std::string> lines = {"0 HEAD", "1 CHAR ANSEL", "0 @I1@ INDI",
                                      "1 NAME Ann /First/", "1 NOTE @N1@", "1 FAMS @F1@"};
    for (int k = 2; k <= kPersons; ++k) {
        lines.push_back("0 @I" + std::to_string(k) + "@ INDI");
        lines.push_back("1 NAME Given /Surname/");
        lines.push_back("1 SEX M");
    }
    for (const char* line : {"0 @F1@ FAM", "1 HUSB @I1@", "1 DIV", "0 @F9@ FAM",
                             "0 @N1@ NOTE Far away", "1 CONC  note", "0 TRLR"}) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 6010u);
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i] + ends[i % 3];
    }
    ASSERT_GT(bytes.size(), 64u * 1024u);

    TempDir dir;
    dir.Write("IN.GED", bytes);
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    EXPECT_EQ(Text(db.person(1).Name), "Ann First");
    EXPECT_EQ(Text(db.message(1).Text), "Far away note");
    ASSERT_TRUE(dir.Exists("IN.LOG"));
    const std::string report = dir.Read("IN.LOG");
    EXPECT_NE(report.find("\r\n  DIV: 1 line, at line 6006\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\r\n  line 6007: The marriage number is in the GEDCOM file, but the "
                          "husband and wife are not! The marriage will be ignored.\r\n"),
              std::string::npos)
        << report;
}

TEST(ImportLineNumbers, TheFirstPassTellsOfTheLinesOfRecordsItDoesNotKeep) {
    // The first pass passes over the lines of the records between the
    // individuals, yet a line of theirs that decoding folds (line 8) or that
    // is too long (line 9) is told with its number, as is each record not
    // stored and the lines after them. Each kind of line end in turn.
    const std::string long_note = "1 NOTE " + std::string(70000, 'x');
    const std::vector<std::string> lines = {
        "0 HEAD",               // 1
        "1 CHAR UTF-8",         // 2
        "0 @I1@ INDI",          // 3
        "1 NAME Ann /First/",   // 4
        "1 FAMS @F1@",          // 5
        "0 @S1@ SOUR",          // 6
        "1 TITL Plain",         // 7
        "1 AUTH Dvořák",        // 8
        long_note,              // 9
        "1 PUBL Later",         // 10
        "0 @F1@ FAM",           // 11
        "1 HUSB @I1@",          // 12
        "0 @R1@ REPO",          // 13
        "1 NAME Archive ž",     // 14
        "0 @I2@ INDI",          // 15
        "1 NAME Bob /Second/",  // 16
        "0 TRLR",               // 17
    };
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i] + ends[i % 3];
    }
    TempDir dir;
    dir.Write("IN.GED", bytes);
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    EXPECT_EQ(Text(db.person(2).Name), "Bob Second");
    EXPECT_NE(rig.Transcript().find("Line 9 of the GEDCOM file is too long:\n"
                                    "only its first 65536 characters are read."),
              std::string::npos)
        << rig.Transcript();
    ASSERT_TRUE(dir.Exists("IN.LOG"));
    const std::string report = dir.Read("IN.LOG");
    for (const char* told : {
             "\r\nCharacters that code page 437 lacks: 2\r\n"
             "  line 8: \"\u0159\" (U+0159) became \"r\"\r\n"
             "  line 14: \"\u017E\" (U+017E) became \"z\"\r\n",
             "\r\n  line 9: The line is too long: only its first 65536 characters are read.\r\n",
             "\r\nRecords not stored, by type: 2\r\n"
             "  REPO: 1 record, at line 13\r\n"
             "  SOUR: 1 record, at line 6\r\n",
         }) {
        EXPECT_NE(report.find(told), std::string::npos) << told << "\nin\n" << report;
    }
}

}  // namespace
}  // namespace gedcom
