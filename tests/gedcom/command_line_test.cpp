// The converter's command line: what each argument asks for, what bad usage
// is told, and the conversions it runs without a screen: the export in both
// formats (the PAF one byte for byte the menu's), to a file or to standard
// output, the import with each of its choices, and a failing disk, which
// fails the run and leaves the database as it was.
#include "gedcom/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "gedcom/command_run.h"
#include "gedcom/converter_program.h"
#include "import_test_rig.h"
#include "support/crashing_host_io.h"
#include "support/faulty_host_io.h"
#include "support/line_width.h"

namespace gedcom {
namespace {

using gedcom_test::ConverterRig;
using gedcom_test::FixtureDatabase;
using import_test::ReadDatabase;
using import_test::TestDataFile;

// --- parsing ---

TEST(CommandLineParse, EachOptionTakesItsValue) {
    struct Case {
        std::vector<std::string> args;
        ConversionCommand expected;
    };
    // Only the file is set, so the other fields are the defaults of ConversionCommand, and a plain
    // `--export` must parse to exactly those. The expected commands below are copies with the
    // asked-for fields changed, which leaves the untouched ones checked against the defaults too.
    ConversionCommand exported;
    exported.file = "out.ged";
    ConversionCommand paf = exported;
    paf.format = ExportFormat::Paf;
    paf.data_dir = "/db";
    paf.file = "-";
    ConversionCommand imported;
    imported.direction = ConversionDirection::Import;
    imported.file = "in.ged";
    ConversionCommand all = imported;
    all.dialect = GedcomDialect::Paf20;
    all.date_format = 5;
    // The words of --titles become numbers: drop is 0, before is 1 and after is 2.
    all.title_placement = 1;
    // Given as ` b `: the blanks are cut off and a lone drive letter gets its colon. The other
    // directory, `C:\TXT`, gets a final `\` instead.
    all.notes_dir = "b:";
    all.data_dir = "d";
    all.report_file = "r.log";
    ConversionCommand after = imported;
    after.title_placement = 2;
    after.notes_dir = "C:\\TXT\\";
    ConversionCommand dropped = imported;
    dropped.title_placement = 0;
    dropped.dialect = GedcomDialect::Paf21;
    dropped.date_format = 0;
    // The options may come in any order, and `--name=value` means the same as `--name value`: the
    // second and third lines expect one and the same command. A lone `-` is taken as a value and
    // not as the start of another option.
    const Case cases[] = {
        {{"--export", "out.ged"}, exported},
        {{"--format", "paf", "--export", "-", "--data", "/db"}, paf},
        {{"--export=-", "--format=paf", "--data=/db"}, paf},
        {{"--import", "in.ged"}, imported},
        {{"--import", "in.ged", "--dialect", "2.0", "--date-format", "5", "--titles", "before",
          "--notes", " b ", "--data", "d", "--report", "r.log"},
         all},
        {{"--import", "in.ged", "--titles", "after", "--notes", "C:\\TXT"}, after},
        {{"--import", "in.ged", "--titles", "drop", "--dialect", "2.1", "--date-format", "0"},
         dropped},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        std::string shown;
        for (const std::string& arg : c.args)
            shown += arg + " ";
        SCOPED_TRACE(shown);
        ASSERT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Command) << parsed.problem;
        const ConversionCommand& got = parsed.command;
        // Compared field by field, so that a failure names the field. A field added to
        // ConversionCommand is not checked until it has its own line here.
        EXPECT_EQ(got.direction, c.expected.direction);
        EXPECT_EQ(got.file, c.expected.file);
        EXPECT_EQ(got.data_dir, c.expected.data_dir);
        EXPECT_EQ(got.format, c.expected.format);
        EXPECT_EQ(got.dialect, c.expected.dialect);
        EXPECT_EQ(got.date_format, c.expected.date_format);
        EXPECT_EQ(got.title_placement, c.expected.title_placement);
        EXPECT_EQ(got.notes_dir, c.expected.notes_dir);
        EXPECT_EQ(got.report_file, c.expected.report_file);
    }
    // No arguments at all are not bad usage: they ask for the menu.
    EXPECT_EQ(ParseCommandLine({}).outcome, ParsedCommandLine::Outcome::Menu);
}

TEST(CommandLineParse, BadUsageSaysWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* problem_part;
    };
    // A command needs exactly one of --export and --import, so none and both get the same message.
    // An option of the other direction is refused even with a good value, as `--dialect 2.0` is
    // with --export. `C:\ABCDEFGHIJKLMNO` has 18 characters as typed and breaks the limit through
    // the `\` added to it, which makes 19.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown argument '--frobnicate'"},
        {{"out.ged"}, "unknown argument 'out.ged'"},
        {{"--export"}, "--export needs a value"},
        {{"--data", "d"}, "one of --export FILE and --import FILE"},
        {{"--export", "a", "--import", "b"}, "one of --export FILE and --import FILE"},
        {{"--export", "a", "--export", "b"}, "--export is given twice"},
        {{"--export", ""}, "the file name is empty"},
        {{"--import", "-"}, "standard input"},
        {{"--export", "a", "--format", "5.5"}, "--format takes 5.5.1 or paf"},
        {{"--export", "a", "--dialect", "2.0"}, "--dialect belongs to --import"},
        {{"--import", "a", "--format", "paf"}, "--format belongs to --export"},
        {{"--import", "a", "--dialect", "2"}, "--dialect takes 2.0 or 2.1"},
        {{"--import", "a", "--date-format", "7"}, "--date-format takes a number from 0 to 6"},
        {{"--import", "a", "--date-format", "12"}, "--date-format takes"},
        {{"--import", "a", "--titles", "3"}, "--titles takes before"},
        // The menu's limit: 18 characters once normalised, the final "\"
        // included.
        {{"--import", "a", "--notes", "C:\\ABCDEFGHIJKLMNO"}, "longer than 18 characters"},
        {{"--import", "a", "--data", ""}, "--data: the directory is empty"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        EXPECT_EQ(parsed.outcome, ParsedCommandLine::Outcome::BadUsage) << c.problem_part;
        // Looks for a part of the message only, so the words around it may change without breaking
        // the test.
        EXPECT_NE(parsed.problem.find(c.problem_part), std::string::npos)
            << parsed.problem << " / " << c.problem_part;
    }
    // Seventeen characters and the final "\" fit.
    EXPECT_EQ(ParseCommandLine({"--import", "a", "--notes", "C:\\ABCDEFGHIJKLMN"}).outcome,
              ParsedCommandLine::Outcome::Command);
}

TEST(CommandLineParse, HelpStaysWithin80Columns) {
    EXPECT_TRUE(LinesWithin(CommandLineUsage() + CommandLineHelp(), 80));
}

// --- running ---

// A run of a command on the test's host, with what it told standard error.
struct Outcome {
    // Stays at -1 until the command has run; the runs below expect 0, or 1 when the command fails.
    int status = -1;
    std::vector<std::string> errors;
};

// Parses the arguments and runs the command on the host the test gives. `output_fd` is where
// `--export -` writes, and runs that name a file leave it at -1. Arguments that do not parse are
// told as a failure, but the run still goes on, since ASSERT cannot be used in a function that
// returns a value.
Outcome RunCommand(const std::vector<std::string>& args, platform::HostIo& io,
                   const platform::HostSettings& settings = platform::HostSettings{},
                   int output_fd = -1) {
    const ParsedCommandLine parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Command) << parsed.problem;
    Outcome outcome;
    // The day is fixed at 15 June 1994 because the modern export writes it into its header, where
    // a test below looks for it. Error lines are copied into strings, as the text behind a
    // string_view need not outlive the call. Progress shown during a run fails the test.
    platform::CommandContext context{
        settings,
        io,
        output_fd,
        false,
        [&](std::string_view line) { outcome.errors.emplace_back(line); },
        [](std::string_view) { ADD_FAILURE() << "progress shown"; },
        platform::Date{6, 15, 1994}};
    outcome.status = RunConversionCommand(parsed.command, context, "1.0");
    return outcome;
}

Outcome RunCommand(const std::vector<std::string>& args) {
    return RunCommand(args, platform::RealHostIo());
}

// `n` counts the persons from 1. The blanks at the end of the name field are cut off, so that the
// result can be compared with a plain literal.
std::string PersonName(const import_test::DatabaseContents& db, int n) {
    return std::string(database::TrimRight(database::View(db.person(n).Name)));
}

// The tests lean on its details: TITL for the choices of --titles, six note lines because the
// sixth is what brings F1N1.TXT about, and a birth date and place for the round trip. `Smith` must
// stay a name that the OldFamily database does not have: the last test looks for it in an export
// to see whether the import was undone.
const char* const kSmallGedcom =
    "0 HEAD\r\n1 SOUR PAF\r\n1 DEST PAF\r\n"
    "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 TITL Dr\r\n1 SEX M\r\n"
    "1 BIRT\r\n2 DATE 4 MAY 1954\r\n2 PLAC Boston\r\n1 FAMS @F1@\r\n"
    "1 NOTE one\r\n2 CONT two\r\n2 CONT three\r\n2 CONT four\r\n2 CONT five\r\n2 CONT six\r\n"
    "0 @I2@ INDI\r\n1 NAME Mary /Jones/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n2 DATE 1 JUN 1980\r\n"
    "0 TRLR\r\n";

TEST(CommandLineRun, PafExportIsTheMenusExportByteForByte) {
    TempDir menu_dir;
    gedcom_test::OldFamily().Write(menu_dir);
    ConverterRig rig(menu_dir.path());
    platform::Date menu_day{};
    // The menu is driven by typed answers. Its day is picked up inside the run, because the Pc
    // that knows it is handed to this function only.
    rig.Run("C\nC\n\nOUT.GED\nY\n", [&](platform::Pc& pc) {
        menu_day = pc.Today();
        RunConverter(pc);
    });
    ASSERT_TRUE(menu_dir.Exists("OUT.GED"));
    ASSERT_EQ(menu_day.year, 1994);  // the day the command's runs are given

    TempDir dir;
    gedcom_test::OldFamily().Write(dir);
    // The same database in a second directory, and the same file name, since the header of the
    // export names the file.
    const Outcome file =
        RunCommand({"--export", dir / "OUT.GED", "--format", "paf", "--data", dir.path()});
    ASSERT_EQ(file.status, 0) << (file.errors.empty() ? "" : file.errors[0]);
    EXPECT_TRUE(file.errors.empty());
    EXPECT_EQ(dir.Read("OUT.GED"), menu_dir.Read("OUT.GED"));

    // To standard output: the same lines, but the header names no file.
    const std::string out_path = dir / "stdout";
    // The descriptor belongs to the test, which opens it, lends it to the run and closes it
    // afterwards.
    const int fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const Outcome piped = RunCommand({"--export", "-", "--format", "paf", "--data", dir.path()},
                                     platform::RealHostIo(), platform::HostSettings{}, fd);
    ::close(fd);
    ASSERT_EQ(piped.status, 0);
    std::string expected = menu_dir.Read("OUT.GED");
    const std::size_t file_line = expected.find("1 FILE OUT.GED\r\n");
    ASSERT_NE(file_line, std::string::npos);
    // 16 is the length of `1 FILE OUT.GED`, 14, and its CR LF. The line itself stays, with the
    // blank after FILE and no name.
    expected.replace(file_line, 16, "1 FILE \r\n");
    EXPECT_EQ(dir.Read("stdout"), expected);
}

TEST(CommandLineRun, ModernExportToAFileAndToStandardOutput) {
    TempDir dir;
    gedcom_test::OldFamily().Write(dir);
    // A new file keeps the name as given, in small letters.
    ASSERT_EQ(RunCommand({"--export", dir / "family.ged", "--data", dir.path()}).status, 0);
    const std::string written = dir.Read("family.ged");
    EXPECT_NE(written.find("1 CHAR UTF-8\r\n"), std::string::npos);
    EXPECT_NE(written.find("1 FILE family.ged\r\n"), std::string::npos);
    EXPECT_NE(written.find("1 DATE 15 JUN 1994\r\n"), std::string::npos);
    EXPECT_NE(written.find("1 NAME Old /Husband/\r\n"), std::string::npos);

    const std::string out_path = dir / "stdout";
    const int fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(RunCommand({"--export", "-", "--data", dir.path()}, platform::RealHostIo(),
                         platform::HostSettings{}, fd)
                  .status,
              0);
    ::close(fd);
    std::string expected = written;
    const std::size_t file_line = expected.find("1 FILE family.ged\r\n");
    // In this format the FILE line is left out altogether, while the PAF export keeps it without a
    // name. Its length is 7 for `1 FILE `, 10 for the name and 2 for CR LF, 19 in all.
    expected.erase(file_line, 19);
    EXPECT_EQ(dir.Read("stdout"), expected);
}

TEST(CommandLineRun, ImportTakesEachChoice) {
    struct Case {
        std::vector<std::string> options;
        const char* name;        // of person 1
        const char* occupation;  // of person 1
        bool text_file_on_b;     // the sixth note line made F1N1.TXT on drive B:
    };
    // Without --titles the title goes to the occupation, which is not the same as `drop`, where
    // neither the name nor the occupation has it. `before` and `after` put it into the name and
    // leave the occupation empty.
    const Case cases[] = {
        {{}, "John Smith", "Dr", false},
        {{"--titles", "before"}, "Dr John Smith", "", false},
        {{"--titles", "after"}, "John Smith Dr", "", false},
        {{"--titles", "drop", "--notes", "b"}, "John Smith", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three directories, so that the place of F1N1.TXT tells where it was sent: beside the
        // database, or into the directory that stands for drive B:, which is `drives[1]`.
        TempDir gedcom_dir, data, notes;
        gedcom_dir.Write("small.ged", kSmallGedcom);
        platform::HostSettings settings;
        settings.drives[1] = notes.path();
        std::vector<std::string> args = {"--import", gedcom_dir / "small.ged", "--data",
                                         data.path()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome outcome = RunCommand(args, platform::RealHostIo(), settings);
        ASSERT_EQ(outcome.status, 0) << (outcome.errors.empty() ? "" : outcome.errors[0]);
        const import_test::DatabaseContents db = ReadDatabase(data);
        ASSERT_EQ(db.persons.size(), 2u);
        EXPECT_EQ(PersonName(db, 1), c.name);
        EXPECT_EQ(database::TrimRight(database::View(db.person(1).Occupation)), c.occupation);
        EXPECT_EQ(PersonName(db, 2), "Mary Jones");
        // The text file has to be in exactly one of the two places.
        EXPECT_EQ(notes.Exists("F1N1.TXT"), c.text_file_on_b);
        EXPECT_EQ(data.Exists("F1N1.TXT"), !c.text_file_on_b);
    }
}

TEST(CommandLineRun, ImportOfADialect20FileInTheChosenDateForm) {
    // The number picks the form in which 19540504 is stored: 1 joins day, month and year with
    // hyphens, 2 with blanks, and 6 puts the month first. The `A` behind the date becomes ABT in
    // front of it in all three.
    struct Case {
        const char* date_format;
        const char* birth;  // John Smith's, "19540504A" in the file
    };
    // "A" after the date is "about".
    const Case cases[] = {
        {"1", "ABT 04-MAY-1954"}, {"2", "ABT 04 MAY 1954"}, {"6", "ABT MAY 04 1954"}};
    for (const Case& c : cases) {
        TempDir data;
        data.Write("family.ged", TestDataFile("gedcom20/family.ged"));
        const Outcome outcome = RunCommand({"--import", data / "family.ged", "--dialect", "2.0",
                                            "--date-format", c.date_format, "--data", data.path()});
        ASSERT_EQ(outcome.status, 0) << (outcome.errors.empty() ? "" : outcome.errors[0]);
        const import_test::DatabaseContents db = ReadDatabase(data);
        ASSERT_GE(db.persons.size(), 1u);
        EXPECT_EQ(PersonName(db, 1), "John Smith");
        const std::string dates(database::View(db.person(1).EventDate(1)));
        EXPECT_EQ(database::TrimRight(dates), c.birth);
    }
    // The file is in the other dialect: the import refuses it and says why.
    TempDir data;
    data.Write("family.ged", TestDataFile("gedcom20/family.ged"));
    // The same file again without --dialect, so that it meets the default one.
    const Outcome wrong = RunCommand({"--import", data / "family.ged", "--data", data.path()});
    EXPECT_EQ(wrong.status, 1);
    ASSERT_EQ(wrong.errors.size(), 1u);
    EXPECT_NE(wrong.errors[0].find("2.0 format"), std::string::npos) << wrong.errors[0];
}

TEST(CommandLineRun, RoundTripThroughTheModernExport) {
    TempDir first, second;
    first.Write("small.ged", kSmallGedcom);
    ASSERT_EQ(RunCommand({"--import", first / "small.ged", "--data", first.path()}).status, 0);
    ASSERT_EQ(RunCommand({"--export", first / "back.ged", "--data", first.path()}).status, 0);
    ASSERT_EQ(RunCommand({"--import", first / "back.ged", "--data", second.path()}).status, 0);
    // One database was read from the small file, the other from the export of the first. Compared
    // are the names, the birth dates, the number of marriages and the first person's birth place;
    // sex, notes and occupation are not.
    const import_test::DatabaseContents a = ReadDatabase(first);
    const import_test::DatabaseContents b = ReadDatabase(second);
    // ASSERT, as the loop counts by `a` and reads the same numbers from `b`.
    ASSERT_EQ(a.persons.size(), b.persons.size());
    for (int n = 1; n <= static_cast<int>(a.persons.size()); ++n) {
        EXPECT_EQ(PersonName(a, n), PersonName(b, n));
        EXPECT_EQ(database::View(a.person(n).EventDate(1)),
                  database::View(b.person(n).EventDate(1)));
    }
    EXPECT_EQ(a.marriages.size(), b.marriages.size());
    // Compared by text, because what a person holds is a link to a location record, and its number
    // need not be the same in both databases.
    EXPECT_EQ(a.Place(a.person(1).EventPlace(1)), "Boston");
    EXPECT_EQ(b.Place(b.person(1).EventPlace(1)), "Boston");
}

TEST(CommandLineRun, FilesThatCannotBeReadFail) {
    TempDir dir;
    gedcom_test::OldFamily().Write(dir);
    const std::string before = dir.Read("FAMLFILE.DT4");
    // Opening a named pipe for reading normally waits until somebody opens it for writing. Nobody
    // does here, so a command that opened it that way would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "pipe.ged").c_str(), 0600), 0);
    // Sixteen bytes and still refused as empty: there is no record between the header and the
    // trailer.
    dir.Write("tiny.ged", "0 HEAD\r\n0 TRLR\r\n");
    struct Case {
        std::vector<std::string> args;
        const char* error_part;
    };
    const Case cases[] = {
        {{"--import", dir / "pipe.ged", "--data", dir.path()}, "not a regular file"},
        {{"--import", dir / "missing.ged", "--data", dir.path()}, "cannot open"},
        {{"--import", dir / "tiny.ged", "--data", dir.path()}, "is empty"},
        {{"--export", dir / "out.ged", "--data", dir / "nowhere"}, "is not a directory"},
        {{"--export", dir / "nowhere/out.ged", "--data", dir.path()}, "cannot create"},
    };
    // The five runs share one directory, so the single check after the loop covers them all:
    // neither the refused imports nor the refused exports may have changed the persons.
    for (const Case& c : cases) {
        const Outcome outcome = RunCommand(c.args);
        EXPECT_EQ(outcome.status, 1) << c.error_part;
        ASSERT_EQ(outcome.errors.size(), 1u) << c.error_part;
        EXPECT_NE(outcome.errors[0].find(c.error_part), std::string::npos) << outcome.errors[0];
    }
    EXPECT_EQ(dir.Read("FAMLFILE.DT4"), before);
}

// A disk that fills up part way: the import fails, and every database file
// has its old bytes; the export fails and leaves no file behind.
TEST(CommandLineRun, AFailingDiskFailsTheRunAndLeavesTheDatabase) {
    // What the whole import writes, on a disk that does not fill.
    long whole = 0;
    {
        // This run is there to be measured: the bytes it writes set the budgets of the loop below.
        // It has its own directory because a finished import changes the database.
        TempDir dir;
        gedcom_test::OldFamily().Write(dir);
        dir.Write("small.ged", kSmallGedcom);
        FaultyHostIo io;
        ASSERT_EQ(RunCommand({"--import", dir / "small.ged", "--data", dir.path()}, io).status, 0);
        // The report comes after the import is kept; its bytes are not the
        // import's.
        whole = io.bytes_written() - static_cast<long>(dir.Read("small.LOG").size());
    }
    // Guards the budgets: if the import wrote next to nothing, they would all lie close together
    // and test the same moment.
    ASSERT_GT(whole, 1000);
    // From a disk that takes nothing to one that lacks only the import's last byte, so the failure
    // falls in different stages. With 1200 bytes the budgets would be 0, 300, 600 and 1199. Had
    // the report been left in `whole`, the last budget would let the import finish and fail in the
    // report.
    for (const long budget : {0L, whole / 4, whole / 2, whole - 1}) {
        SCOPED_TRACE(budget);
        TempDir dir;
        gedcom_test::OldFamily().Write(dir);
        dir.Write("small.ged", kSmallGedcom);
        const import_test::DatabaseContents before = ReadDatabase(dir);
        FaultyHostIo io;
        io.FailWritesAfter(budget);
        const Outcome outcome =
            RunCommand({"--import", dir / "small.ged", "--data", dir.path()}, io);
        io.Heal();
        EXPECT_EQ(outcome.status, 1);
        ASSERT_EQ(outcome.errors.size(), 1u);
        EXPECT_NE(outcome.errors[0].find("failed"), std::string::npos) << outcome.errors[0];
        const import_test::DatabaseContents after = ReadDatabase(dir);
        EXPECT_EQ(after.person_bytes, before.person_bytes);
        EXPECT_EQ(after.marriage_bytes, before.marriage_bytes);
        EXPECT_EQ(after.message_bytes, before.message_bytes);
        EXPECT_EQ(after.location_bytes, before.location_bytes);
        // The text file of the note is no database file, but it comes from the same import and has
        // to be gone with it.
        EXPECT_FALSE(dir.Exists("F1N1.TXT"));
    }
    for (const ExportFormat format : {ExportFormat::Modern, ExportFormat::Paf}) {
        TempDir dir;
        gedcom_test::OldFamily().Write(dir);
        FaultyHostIo io;
        // Fewer bytes than either format needs for this database, so both exports fail while they
        // are writing.
        io.FailWritesAfter(100);
        const Outcome outcome =
            RunCommand({"--export", dir / "out.ged", "--data", dir.path(), "--format",
                        format == ExportFormat::Paf ? "paf" : "5.5.1"},
                       io);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.errors.size(), 1u);
        EXPECT_FALSE(dir.Exists("out.ged"));
        // Neither the name asked for nor the one with `.$$$` behind it may be left, so that no
        // part of an export can be taken for a whole one.
        EXPECT_FALSE(dir.Exists("out.ged.$$$"));
    }
}

// An import killed part way leaves its journal; the next command undoes it
// before it starts, as the menu does after its first question.
TEST(CommandLineRun, AnUnfinishedImportIsUndoneFirst) {
    // A whole import is run first to count its changes to the disk, so that the kill can be set in
    // the middle: with 80 changes it comes at 40. Measuring the number keeps the test in step when
    // the import gains or loses a write.
    long changes = 0;
    {
        TempDir dir;
        gedcom_test::OldFamily().Write(dir);
        dir.Write("small.ged", kSmallGedcom);
        CrashingHostIo io(dir.path());
        ASSERT_EQ(RunCommand({"--import", dir / "small.ged", "--data", dir.path()}, io).status, 0);
        changes = io.changes();
    }
    TempDir dir;
    gedcom_test::OldFamily().Write(dir);
    dir.Write("small.ged", kSmallGedcom);
    const import_test::DatabaseContents before = ReadDatabase(dir);
    {
        CrashingHostIo io(dir.path());
        io.FailAt(changes / 2, CrashingHostIo::Fault::Kill);
        // The kill is played by the host object, so the test's own process lives on and sees the
        // run end with status 1.
        EXPECT_EQ(RunCommand({"--import", dir / "small.ged", "--data", dir.path()}, io).status, 1);
        io.Restart();
    }
    // Without a journal there would be nothing to undo, and the checks below could pass without
    // proving anything.
    ASSERT_TRUE(dir.Exists("SWIMPORT.JNL"));
    // An export has no changes of its own to make to the database, yet it too must undo the import
    // before it reads the records.
    const Outcome outcome = RunCommand({"--export", dir / "out.ged", "--data", dir.path()});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_FALSE(dir.Exists("SWIMPORT.JNL"));
    const import_test::DatabaseContents after = ReadDatabase(dir);
    EXPECT_EQ(after.person_bytes, before.person_bytes);
    EXPECT_EQ(after.marriage_bytes, before.marriage_bytes);
    EXPECT_EQ(after.message_bytes, before.message_bytes);
    EXPECT_EQ(after.location_bytes, before.location_bytes);
    // The exported file has to show the old database as well: an export that read the records
    // before the undo could still have the imported Smith in it.
    EXPECT_EQ(dir.Read("out.ged").find("Smith"), std::string::npos);
}

}  // namespace
}  // namespace gedcom
