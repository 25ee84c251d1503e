// The report of what an import could not keep: a small file that loses a
// little of everything, listed line by line; a file that loses nothing; an
// old text file written anew and a report that cannot be written, which
// leave the import kept; an import that is undone; the command line's
// --report; and when a value counts as cut, at the edges of its columns and
// of its field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/command_line.h"
#include "gedcom/command_run.h"
#include "gedcom/import_report.h"
#include "import_test_rig.h"
#include "support/faulty_host_io.h"
#include "support/has_text.h"

namespace gedcom {
namespace {

using namespace import_test;

// The lines of a report file, their CR LF line ends taken off.
std::vector<std::string> ReportLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        if (end == std::string::npos) {
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// What follows the rebuild's last line on the screen.
std::string AfterRebuild(const std::string& transcript) {
    const std::string last = "structure is ok.\n";
    const std::size_t at = transcript.find(last);
    return at == std::string::npos ? "(no end of the rebuild)" : transcript.substr(at + last.size());
}

TEST(ImportReport, EachLossIsListedWithItsLine) {
    TempDir dir;
    dir.Write("IN.GED", Gedcom({
                            "0 HEAD",                                          // 1
                            "1 CHAR UTF-8",                                    // 2
                            "0 @N1@ NOTE First record line",                   // 3
                            "1 CONC  joined",                                  // 4
                            "0 @I1@ INDI",                                     // 5
                            "1 NAME Ann /Dvořák/",                             // 6
                            "1 NAME Anna /Dvorak/",                            // 7
                            "1 BIRT",                                          // 8
                            "2 SOUR @S1@",                                     // 9
                            "3 PAGE 4",                                        // 10
                            "2 DATE (before the war ended at last)",           // 11
                            "2 PLAC Čáslav, Kutná Hora District, Central Bohemian Region, "
                            "Czechia",                                         // 12
                            "1 NOTE @N1@",                                     // 13
                            "1 NOTE @N9@",                                     // 14
                            "1 NOTE 中文",                                     // 15
                            "1 _UID 123",                                      // 16
                            "0 @I2@ INDI",                                     // 17
                            "1 NAME Bartholomew Maximilian Alexander /Featherstonehaugh/",  // 18
                            "1 FAMS @F1@",                                     // 19
                            "0 @F1@ FAM",                                      // 20
                            "1 HUSB @I2@",                                     // 21
                            "1 DIV",                                           // 22
                            "0 @F9@ FAM",                                      // 23
                            "0 @S1@ SOUR",                                     // 24
                            "1 TITL A book",                                   // 25
                            "0 @R1@ REPO",                                     // 26
                            "1 NAME Archive",                                  // 27
                            "0 TRLR",                                          // 28
                        }));
    ConverterRig rig(dir.path());
    ASSERT_EQ(RunImport(rig), Ending::Ended);
    const DatabaseContents db = ReadDatabase(dir);
    EXPECT_EQ(Text(db.person(1).Name), "Anna Dvorak");
    EXPECT_EQ(Text(db.message(1).Text), "First record line joined");
    EXPECT_EQ(Text(db.message(2).Text), "??");

    const std::vector<std::string> expected = {
        "What the import of IN.GED (PAF version 2.1 format) could not keep",
        "The import is complete and kept in the database.",
        "",
        "Values cut to fit their fields: 3",
        "  line 11: date \"(before the war ended at last)\" is kept as \"before the war\"",
        "  line 12: place \"Cáslav, Kutná Hora District, Central Bohemian Region, Czechia\" is "
        "kept as \"Cáslav, Kutná Hora District, Central Boh\"",
        "  line 18: name \"Bartholomew Maximilian Alexander /Featherstonehaugh/\" is kept as "
        "\"Bartholomew Maximilian Alexander Feathe\"",
        "",
        "Characters that code page 437 lacks: 4",
        "  line 6: \"ř\" (U+0159) became \"r\"",
        "  line 12: \"Č\" (U+010C) became \"C\"",
        "  line 15: \"中\" (U+4E2D) became \"?\"",
        "  line 15: \"文\" (U+6587) became \"?\"",
        "",
        "NAME lines after the first of a person: 1",
        "  line 7: \"Anna /Dvorak/\" took the place of the name of line 6",
        "",
        "Note pointers to no note record: 1",
        "  line 14: the file has no note record @N9@",
        "",
        "Messages shown during the import: 1",
        "  line 23: The marriage number is in the GEDCOM file, but the husband and wife are not! "
        "The marriage will be ignored.",
        "",
        "Records not stored, by type: 2",
        "  REPO: 1 record, at line 26",
        "  SOUR: 1 record, at line 24",
        "",
        "Lines not stored, by tag: 4",
        "  DIV: 1 line, at line 22",
        "  PAGE: 1 line, at line 10",
        "  SOUR: 1 line, at line 9",
        "  _UID: 1 line, at line 16",
    };
    ASSERT_TRUE(dir.Exists("IN.LOG"));
    EXPECT_EQ(ReportLines(dir.Read("IN.LOG")), expected);
    EXPECT_EQ(AfterRebuild(rig.Transcript()),
              "\n"
              "Report of the import: IN.LOG\n"
              "  3 values cut to fit their fields\n"
              "  4 characters replaced\n"
              "  1 extra NAME line\n"
              "  1 note pointer to no record\n"
              "  1 message shown\n"
              "  2 records not stored\n"
              "  4 lines not stored\n");
}

// The 2.0 dialect reports too; a file that loses nothing says so in one
// line, and an old report is replaced.
TEST(ImportReport, ALosslessImportSaysSo) {
    TempDir dir;
    dir.Write("FAMILY.GED", Gedcom({"0 HEAD", "0 @1@INDI", "1 NAME John /Smith/", "1 SEX M",
                                    "1 RFN 12345", "0 EOF"}));
    dir.Write("FAMILY.LOG", "an old report that is longer than the new one will be, by far\r\n");
    ConverterRig rig(dir.path());
    ImportAnswers answers;
    answers.gedcom_file = "FAMILY.GED";
    answers.dialect = GedcomDialect::Paf20;
    ASSERT_EQ(RunImport(rig, answers), Ending::Ended);
    EXPECT_EQ(dir.Read("FAMILY.LOG"),
              "What the import of FAMILY.GED (PAF version 2.0 format) could not keep\r\n"
              "The import is complete and kept in the database.\r\n"
              "The import lost nothing.\r\n");
    EXPECT_EQ(AfterRebuild(rig.Transcript()),
              "\nReport of the import: FAMILY.LOG\n  The import lost nothing.\n");
}

// A tag met more often than the report lists lines for: its first five
// lines and its count; an old person text file written anew. Then the same
// import where a directory takes the report's place: the screen says so,
// and the import is kept all the same.
TEST(ImportReport, ManyLinesOfATagAnOldTextFileAndAReportThatCannotBeWritten) {
    std::vector<std::string> lines = {"0 HEAD", "0 @I1@ INDI", "1 NAME Ann /Long/"};  // 1-3
    for (int k = 1; k <= 7; ++k) {
        lines.push_back("1 EMAIL x" + std::to_string(k));  // lines 4 to 10
    }
    for (int k = 1; k <= 6; ++k) {
        lines.push_back("2 CONT note line " + std::to_string(k));  // 11 to 16; 16 opens F1N1
    }
    lines.push_back("0 TRLR");
    for (const bool report_blocked : {false, true}) {
        SCOPED_TRACE(report_blocked ? "a directory in the report's place" : "the report written");
        TempDir dir;
        dir.Write("IN.GED", Gedcom(lines));
        dir.Write("F1N1.TXT", "old text\r\n");
        if (report_blocked) {
            dir.MakeDir("IN.LOG");
        }
        ConverterRig rig(dir.path());
        ASSERT_EQ(RunImport(rig), Ending::Ended);
        EXPECT_EQ(dir.Read("F1N1.TXT"), "note line 6\r\n");
        EXPECT_EQ(Text(ReadDatabase(dir).person(1).Name), "Ann Long");
        const std::string counts =
            "  1 text file replaced\n"
            "  7 lines not stored\n";
        if (report_blocked) {
            EXPECT_EQ(AfterRebuild(rig.Transcript()),
                      "\n"
                      "The report could not be written to IN.LOG\n"
                      "(the disk or directory is write protected).\n" +
                          counts);
            continue;
        }
        EXPECT_EQ(AfterRebuild(rig.Transcript()), "\nReport of the import: IN.LOG\n" + counts);
        const std::vector<std::string> expected = {
            "What the import of IN.GED (PAF version 2.1 format) could not keep",
            "The import is complete and kept in the database.",
            "",
            "Person text files that were there before: 1",
            "  line 16: F1N1.TXT was there before the import; it was emptied and written anew",
            "",
            "Lines not stored, by tag: 7",
            "  EMAIL: 7 lines, the first at lines 4, 5, 6, 7, 8",
        };
        EXPECT_EQ(ReportLines(dir.Read("IN.LOG")), expected);
    }
}

// An import that is undone still writes its report, which says so first.
TEST(ImportReport, AnUndoneImportSaysSoInItsReport) {
    TempDir dir;
    dir.Write("IN.GED", Gedcom({"0 HEAD", "0 @1@INDI", "1 NAME Old /Style/", "0 EOF"}));
    ConverterRig rig(dir.path());
    RunImport(rig);
    EXPECT_TRUE(HasText(rig.Transcript(), "The import did not finish, so it has been undone"));
    const std::vector<std::string> expected = {
        "What the import of IN.GED (PAF version 2.1 format) could not keep",
        "The import did not finish, so it has been undone: the database files are as they were "
        "before it started. Below is what it met up to where it stopped.",
        "",
        "Records not stored, by type: 2",
        "  EOF: 1 record, at line 4",
        "  INDI: 1 record, at line 2",
    };
    EXPECT_EQ(ReportLines(dir.Read("IN.LOG")), expected);
}

// The command line: --report puts the report where it says, under the name
// as given; without it the report is the GEDCOM file's base name and
// ".LOG"; a disk that fills up in the report leaves the import kept and
// says so on standard error.
TEST(ImportReport, TheCommandLinesReport) {
    const std::string gedcom = Gedcom({"0 HEAD", "0 @I1@ INDI", "1 NAME Ann /Lee/", "1 EMAIL a",
                                       "0 TRLR"});
    const std::vector<std::string> expected = {
        "What the import of Z:\\small.ged (PAF version 2.1 format) could not keep",
        "The import is complete and kept in the database.",
        "",
        "Lines not stored, by tag: 1",
        "  EMAIL: 1 line, at line 4",
    };
    struct Case {
        bool named;
        long room;  // bytes the disk takes in the report; -1: no limit
    };
    for (const Case c : {Case{true, -1}, Case{false, -1}, Case{false, 10}}) {
        SCOPED_TRACE(std::to_string(c.named) + " " + std::to_string(c.room));
        TempDir dir;
        dir.MakeDir("logs");
        dir.Write("small.ged", gedcom);
        std::vector<std::string> args = {"--import", dir / "small.ged", "--data", dir.path()};
        if (c.named) {
            args.push_back("--report");
            args.push_back(dir / "logs/my-report.txt");
        }
        const ParsedCommandLine parsed = ParseCommandLine(args);
        ASSERT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Command);
        std::vector<std::string> errors;
        FaultyHostIo io;
        long whole = 0;
        if (c.room >= 0) {
            // What the import writes before its report, measured on a disk
            // that does not fill.
            TempDir measure;
            measure.Write("small.ged", gedcom);
            FaultyHostIo free_io;
            const ParsedCommandLine again =
                ParseCommandLine({"--import", measure / "small.ged", "--data", measure.path()});
            platform::CommandContext context{platform::HostSettings{}, free_io, -1, false,
                                             [](std::string_view) {}, [](std::string_view) {},
                                             platform::Date{6, 15, 1994}};
            ASSERT_EQ(RunConversionCommand(again.command, context, "1.0"), 0);
            whole = free_io.bytes_written() -
                    static_cast<long>(measure.Read("small.LOG").size());
            io.FailWritesAfter(whole + c.room);
        }
        platform::CommandContext context{
            platform::HostSettings{}, io, -1, false,
            [&](std::string_view line) { errors.emplace_back(line); },
            [](std::string_view) { ADD_FAILURE() << "progress shown"; },
            platform::Date{6, 15, 1994}};
        EXPECT_EQ(RunConversionCommand(parsed.command, context, "1.0"), 0);
        io.Heal();
        EXPECT_EQ(Text(ReadDatabase(dir).person(1).Name), "Ann Lee");
        if (c.room >= 0) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], "the report could not be written to " + dir / "small.LOG" +
                                     " (the disk is full)");
            continue;
        }
        EXPECT_EQ(errors, std::vector<std::string>{});
        const std::string report = c.named ? "logs/my-report.txt" : "small.LOG";
        ASSERT_TRUE(dir.Exists(report));
        EXPECT_EQ(dir.Exists("small.LOG"), !c.named);
        EXPECT_EQ(ReportLines(dir.Read(report)), expected);
    }
}

// A value is cut when its line goes on past the last column read with more
// than blanks, or when the text made of it is longer than its field once
// its trailing blanks are off; the report gets the value from its first
// column, trimmed, and what the field keeps.
TEST(ImportReport, AValueIsCutOnlyWhereSomethingIsLost) {
    constexpr std::size_t kAll = std::string_view::npos;
    const struct {
        std::string_view line;
        std::size_t last;
        std::string_view made;
        std::size_t width;
        std::string_view cut;  // the report's entry; empty for none
    } cases[] = {
        // The line ends at its last column, the text fills the field.
        {"2 PLAC abcde", 12, "abcde", 5, ""},
        // One column more: a blank loses nothing, a letter is cut.
        {"2 PLAC abcde ", 12, "abcde", 5, ""},
        {"2 PLAC abcde   ", 12, "abcde", 5, ""},
        {"2 PLAC abcdef", 12, "abcde", 5,
         "line 7: place \"abcdef\" is kept as \"abcde\""},
        // A line far shorter than its last column.
        {"2 PLAC", 12, "", 5, ""},
        // A text one longer than its field: a blank at its end loses
        // nothing, anything else is cut and the rest trimmed.
        {"2 PLAC abcde", 12, "abcde ", 5, ""},
        {"2 PLAC abcde", 12, "abcdef", 5, "line 7: place \"abcde\" is kept as \"abcde\""},
        {"2 PLAC a c ef", kAll, "a c ef", 4, "line 7: place \"a c ef\" is kept as \"a c\""},
        // No last column: only the field's width counts.
        {"2 PLAC  1 JAN 1900   and more  ", kAll, "1 JAN", 5, ""},
        {"2 PLAC  1 JAN 1900  ", kAll, "1 JAN 1900", 6,
         "line 7: place \"1 JAN 1900\" is kept as \"1 JAN\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + "|" + std::string(c.made));
        ImportReport report;
        CheckValueFits(report, 7, "place", c.line, 8, c.last, c.made, c.width);
        if (c.cut.empty()) {
            EXPECT_TRUE(report.Lossless());
            continue;
        }
        const std::vector<std::string> lines = report.Lines("title", "outcome");
        const std::vector<std::string> expected = {
            "title", "outcome", "", "Values cut to fit their fields: 1", "  " + std::string(c.cut)};
        EXPECT_EQ(lines, expected);
    }
}

}  // namespace
}  // namespace gedcom
