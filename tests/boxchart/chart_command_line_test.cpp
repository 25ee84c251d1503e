// The chart program's command line: what each argument asks for and what
// bad usage is told; the charts it writes without a screen: the .txt equal
// to what the menu's "DISK as long lines" route writes for the same
// answers, turned into UTF-8 with LF line ends; persons by number and by
// name, a name several persons match, no match; a file that cannot be
// written; a directory left without any file it did not hold.
#include "boxchart/chart_command_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "boxchart/chart_command_run.h"
#include "boxchart/chart_run.h"
#include "chart_test_rig.h"
#include "fixtures.h"
#include "support/faulty_host_io.h"
#include "support/line_width.h"

namespace boxchart {
namespace {

// --- parsing ---

ChartCommand Parsed(const std::vector<std::string>& args) {
    const ParsedChartCommandLine parsed = ParseChartCommandLine(args);
    EXPECT_EQ(parsed.outcome, ParsedChartCommandLine::Outcome::Command) << parsed.problem;
    return parsed.command;
}

TEST(ChartCommandLineParse, EachOptionTakesItsValue) {
    struct Case {
        std::vector<std::string> args;
        int box_type, width, generations;
        bool upper, spouses, codes;
        std::string data_dir;
    };
    // Without an option, the menu's default answer; a box of type 2 is
    // offered 58 characters.
    const Case cases[] = {
        {{}, 1, 30, 6, true, false, false, ""},
        {{"--box-type", "2"}, 2, 58, 6, true, false, false, ""},
        {{"--box-type=2", "--width=30"}, 2, 30, 6, true, false, false, ""},
        {{"--width", "18", "--generations", "2"}, 1, 18, 2, true, false, false, ""},
        {{"--width", "60", "--upper", "N", "--spouse-numbers", "Y", "--codes", "y"},
         1,
         60,
         6,
         false,
         true,
         true,
         ""},
        {{"--upper", "y", "--spouse-numbers", "n", "--codes", "N", "--data", "/db"},
         1,
         30,
         6,
         true,
         false,
         false,
         "/db"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--chart", "12", "--output", "out.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChartCommand command = Parsed(args);
        const ChartSettings& s = command.settings;
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(s.BoxType, c.box_type);
        EXPECT_EQ(s.BoxWidth, c.width);
        EXPECT_EQ(s.generations, c.generations);
        EXPECT_EQ(s.upper_case, c.upper);
        EXPECT_EQ(s.spouse_numbers, c.spouses);
        EXPECT_EQ(s.code_numbers, c.codes);
        EXPECT_EQ(command.data_dir, c.data_dir);
        EXPECT_EQ(command.person, "12");
        EXPECT_EQ(command.output, "out.txt");
        EXPECT_FALSE(command.picture.has_value());
    }
    // The limits follow the width: 1950 div 60 = 32 positions a section,
    // 2 x 32 + 1 rows at most; one box of 60 fits the 80 columns.
    const ChartSettings wide =
        Parsed({"--chart", "1", "--output", "a.txt", "--width", "60"}).settings;
    EXPECT_EQ(wide.SectionWidth, 32);
    EXPECT_EQ(wide.PositionLimit, 65);
    EXPECT_EQ(wide.normal_width, 60);
}

TEST(ChartCommandLineParse, ThePersonAndTheFile) {
    // The person in code page 437 (e-diaeresis is 137), trailing blanks gone.
    EXPECT_EQ(Parsed({"--chart", "Anne Bront\xC3\xAB  ", "--output", "a.txt"}).person,
              "Anne Bront\x89");
    EXPECT_EQ(Parsed({"--chart=12 Smith", "--output=a.txt"}).person, "12 Smith");
    // Forty characters fit the prompt's field.
    EXPECT_EQ(Parsed({"--chart", std::string(40, 'x'), "--output", "a.txt"}).person.size(), 40u);
    const struct {
        const char* name;
        std::optional<PictureFormat> picture;
    } files[] = {
        {"chart.pdf", PictureFormat::Pdf}, {"dir/CHART.SVG", PictureFormat::Svg},
        {"c.Png", PictureFormat::Png},     {"CHART.TXT", std::nullopt},
        {"c.txt", std::nullopt},
    };
    for (const auto& f : files) {
        const ChartCommand command = Parsed({"--chart", "1", "--output", f.name});
        EXPECT_EQ(command.picture, f.picture) << f.name;
        EXPECT_EQ(command.output, f.name);
    }
}

TEST(ChartCommandLineParse, BadUsageSaysWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* problem_part;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown argument '--frobnicate'"},
        {{"12"}, "unknown argument '12'"},
        {{"--chart"}, "--chart needs a value"},
        {{"--output", "a.txt"}, "--chart PERSON"},
        {{"--chart", "1"}, "--output FILE"},
        {{"--chart", "1", "--chart", "2", "--output", "a.txt"}, "--chart is given twice"},
        {{"--chart", "", "--output", "a.txt"}, "the person is empty"},
        {{"--chart", "   ", "--output", "a.txt"}, "the person is empty"},
        {{"--chart", std::string(41, 'x'), "--output", "a.txt"}, "longer than 40 characters"},
        // Not a number, and too short a name: the menu's INVALID NUMBER.
        {{"--chart", "ab", "--output", "a.txt"}, "3 characters at least"},
        {{"--chart", "0", "--output", "a.txt"}, "3 characters at least"},
        {{"--chart", "1", "--output", ""}, "the file name is empty"},
        {{"--chart", "1", "--output", "chart.doc"}, "must end in .pdf, .svg, .png or .txt"},
        {{"--chart", "1", "--output", "txt"}, "must end in"},
        {{"--chart", "1", "--output", "a.txt", "--data", ""}, "--data: the directory is empty"},
        {{"--chart", "1", "--output", "a.txt", "--box-type", "3"}, "--box-type takes 1 or 2"},
        {{"--chart", "1", "--output", "a.txt", "--width", "17"}, "--width takes an even number"},
        {{"--chart", "1", "--output", "a.txt", "--width", "62"}, "from 18 to 60"},
        {{"--chart", "1", "--output", "a.txt", "--width", "19"}, "--width takes an even number"},
        {{"--chart", "1", "--output", "a.txt", "--width", "3O"}, "--width takes"},
        {{"--chart", "1", "--output", "a.txt", "--width", "-20"}, "--width takes"},
        {{"--chart", "1", "--output", "a.txt", "--generations", "1"},
         "--generations takes a number from 2 to 6"},
        {{"--chart", "1", "--output", "a.txt", "--generations", "7"}, "--generations takes"},
        {{"--chart", "1", "--output", "a.txt", "--upper", "yes"}, "--upper takes Y or N"},
        {{"--chart", "1", "--output", "a.txt", "--spouse-numbers", ""}, "--spouse-numbers takes"},
        {{"--chart", "1", "--output", "a.txt", "--codes", "1"}, "--codes takes Y or N"},
    };
    for (const Case& c : cases) {
        const ParsedChartCommandLine parsed = ParseChartCommandLine(c.args);
        EXPECT_EQ(parsed.outcome, ParsedChartCommandLine::Outcome::BadUsage) << c.problem_part;
        EXPECT_NE(parsed.problem.find(c.problem_part), std::string::npos)
            << parsed.problem << " / " << c.problem_part;
    }
    EXPECT_EQ(ParseChartCommandLine({}).outcome, ParsedChartCommandLine::Outcome::Menu);
    // Three characters are a name to look for.
    EXPECT_EQ(ParseChartCommandLine({"--chart", "abc", "--output", "a.txt"}).outcome,
              ParsedChartCommandLine::Outcome::Command);
}

TEST(ChartCommandLineParse, HelpStaysWithin80ColumnsAndTellsOfTheSearch) {
    EXPECT_TRUE(LinesWithin(ChartCommandLineUsage() + ChartCommandLineHelp(), 80));
    for (const char* option : {"--chart", "--output", "--data", "--box-type", "--width",
                               "--generations", "--upper", "--spouse-numbers", "--codes"}) {
        EXPECT_NE(ChartCommandLineHelp().find(option), std::string::npos) << option;
        EXPECT_NE(ChartCommandLineUsage().find(option), std::string::npos) << option;
    }
    EXPECT_NE(ChartCommandLineHelp().find("accented letters finds no one"), std::string::npos);
}

// --- running ---

// A run of a command on the test's host: its status, the lines it told
// standard error (the reason, then any list as it stands).
struct Outcome {
    int status = -1;
    std::vector<std::string> errors;
};

// Runs the arguments with drive C:, the current directory, at `current`
// (FILE is a host path: the tests give whole ones).
Outcome RunCommand(const std::vector<std::string>& args, const std::string& current,
                   platform::HostIo& io = platform::RealHostIo()) {
    const ParsedChartCommandLine parsed = ParseChartCommandLine(args);
    EXPECT_EQ(parsed.outcome, ParsedChartCommandLine::Outcome::Command) << parsed.problem;
    Outcome outcome;
    platform::CommandContext context{
        platform::HostSettings::Defaults(current),
        io,
        -1,
        false,
        [&](std::string_view line) { outcome.errors.emplace_back(line); },
        [&](std::string_view line) { outcome.errors.emplace_back("| " + std::string(line)); },
        platform::Date{12, 25, 2026}};
    outcome.status = RunChartCommand(parsed.command, context);
    return outcome;
}

std::set<std::string> FilesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// Code page 437 text with CR LF line ends turned into UTF-8 with LF by a
// table of its own: ASCII as it is, the box lines and the two letters the
// tests use; any other byte fails the test.
std::string ToUtf8ByHand(const std::string& cp437) {
    static const std::pair<unsigned char, const char*> kTable[] = {
        {196, "─"}, {179, "│"}, {218, "┌"}, {191, "┐"}, {192, "└"}, {217, "┘"}, {194, "┬"},
        {193, "┴"}, {195, "├"}, {180, "┤"}, {197, "┼"}, {132, "ä"}, {142, "Ä"}, {137, "ë"},
    };
    std::string out;
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp437[i]);
        if (byte == '\r' && i + 1 < cp437.size() && cp437[i + 1] == '\n') {
            out += '\n';
            ++i;
            continue;
        }
        if (byte >= 32 && byte < 127) {
            out += static_cast<char>(byte);
            continue;
        }
        bool found = false;
        for (const auto& [code, text] : kTable) {
            if (code == byte) {
                out += text;
                found = true;
            }
        }
        EXPECT_TRUE(found) << "byte " << int(byte) << " at " << i;
    }
    return out;
}

// The family of the run tests:
//   1 John Smith (1 Jan 1900) = 2 Mary Jones: 3 Ann Smith, 4 Paul Smith
//   7 Max Lämmerhirt = 3 Ann Smith: 8 Kurt Friedrich Lämmerhirt
//   5 Tom Lee, unmarried; 6 John Smith (2 Feb 1930), unmarried
// and their keys as the index builder makes them (every code above 96
// lowered by 32, so "ä", 132, is "d").
class ChartCommandRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        family.Person("John Smith", 'M', "1 Jan 1900", "3 Mar 1970");
        family.Person("Mary Jones", 'F', "4 Apr 1902");
        family.Person("Ann Smith", 'F', "5 May 1926");
        family.Person("Paul Smith", 'M');
        family.Person("Tom Lee", 'M');
        family.Person("John Smith", 'M', "2 Feb 1930");
        family.Person("Max L\x84mmerhirt", 'M');
        family.Person("Kurt Friedrich L\x84mmerhirt", 'M', "6 Jun 1950");
        family.Marriage(1, 2, {3, 4}, "5 May 1925");
        family.Marriage(7, 3, {8});
        family.PersonPlace(1, 1, "Boston");
        keys = {"SMITHJOHN ", "JONESMARY ", "SMITHANN S", "SMITHPAUL ",
                "LEE  TOM L", "SMITHJOHN ", "LdMMEMAX L", "LdMMEKURT "};
        family.Write(dir, keys);
    }
    std::vector<std::string> Args(const std::string& person, const std::string& file) const {
        return {"--chart", person, "--output", out / file, "--data", dir.path()};
    }

    TempDir dir;  // the database
    TempDir out;  // the current directory and the charts
    chart_test::Family family;
    std::vector<std::string> keys;
};

// What the menu's "DISK as long lines" route writes for the person and the
// answers (the menu's own key strokes: the file name kept, the person, the
// six questions, the graphic question).
std::string MenuLongLines(const TempDir& dir, const std::vector<std::string>& keys,
                          const std::string& answers) {
    chart_test::ChartRig rig(dir);
    rig.box.OutputMode = OutputMode::DiskLines;
    rig.box.OutputVerb = "   DISK";
    rig.box.OutputFileName = "MENU.TXT             ";
    rig.Open(keys);
    EXPECT_EQ(rig.Run("{Enter}" + answers + "{Enter}", [&] { ChartRun(rig.box); }),
              chart_test::Ending::Returned);
    EXPECT_EQ(rig.keyboard.remaining(), 0u);
    const std::string text = dir.Read("MENU.TXT");
    std::filesystem::remove(dir / "MENU.TXT");
    return text;
}

// The command's .txt against the menu's file for the same chart, for each
// case run in `dir` from the current directory `current`.
struct RouteCase {
    const char* name;
    std::string person;
    std::vector<std::string> options;
    std::string menu_keys;  // the person and the six answers
};

void ExpectTheRoutesText(const TempDir& dir, const std::vector<std::string>& keys,
                         const TempDir& current, const std::vector<RouteCase>& cases) {
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--chart", c.person,  "--output", current / "chart.txt",
                                         "--data",  dir.path()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome run = RunCommand(args, current.path());
        ASSERT_EQ(run.status, 0) << testing::PrintToString(run.errors);
        EXPECT_TRUE(run.errors.empty());
        const std::string menu = MenuLongLines(dir, keys, c.menu_keys);
        ASSERT_FALSE(menu.empty());
        EXPECT_EQ(current.Read("chart.txt"), ToUtf8ByHand(menu));
    }
}

const std::string kDefaultAnswers = "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";

TEST_F(ChartCommandRunTest, TheTextIsTheLongLinesRouteInUtf8) {
    ExpectTheRoutesText(
        dir, keys, out,
        {
            {"defaults", "1", {}, "1{Enter}" + kDefaultAnswers},
            {"box type 2, its own width 58",
             "1",
             {"--box-type", "2"},
             "1{Enter}2" + kDefaultAnswers},
            {"box type 2 narrowed to 30",
             "1",
             {"--box-type", "2", "--width", "30"},
             "1{Enter}2{Enter}30{Enter}{Enter}{Enter}{Enter}{Enter}"},
            {"width 18, a cut name",
             "1",
             {"--width", "18"},
             "1{Enter}{Enter}18{Enter}{Enter}{Enter}{Enter}{Enter}"},
            {"width 42, mixed case, spouse and code numbers",
             "1",
             {"--width", "42", "--upper", "N", "--spouse-numbers", "Y", "--codes", "Y"},
             "1{Enter}{Enter}42{Enter}N{Enter}Y{Enter}Y{Enter}{Enter}"},
            {"two generations",
             "1",
             {"--generations", "2"},
             "1{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}2{Enter}"},
            {"a name: Mary", "Mary ?", {}, "Mary ?{Enter}{F1}" + kDefaultAnswers},
            {"an only child: Ann", "3", {"--box-type", "2"}, "3{Enter}2" + kDefaultAnswers},
        });
}

TEST(ChartCommandRunSections, ATwoSectionChartIsTheRoutesText) {
    // A root with two children of 17 children each: 34 positions, more
    // than the 32 of a section of boxes 60 wide.
    TempDir dir;
    TempDir current;
    chart_test::Family family;
    const int root = family.Person("Root Person");
    const int wife = family.Person("Wife Person", 'F');
    std::vector<int> children;
    for (int c = 0; c < 2; ++c) {
        const int child = family.Person("Child " + std::to_string(c + 1));
        const int spouse = family.Person("Spouse " + std::to_string(c + 1), 'F');
        std::vector<int> grandchildren;
        for (int g = 0; g < 17; ++g)
            grandchildren.push_back(family.Person("Grandchild " + std::to_string(c * 17 + g + 1)));
        family.Marriage(child, spouse, grandchildren);
        children.push_back(child);
    }
    family.Marriage(root, wife, children);
    family.Write(dir);
    ExpectTheRoutesText(dir, {}, current,
                        {{"width 60",
                          "1",
                          {"--width", "60"},
                          "1{Enter}{Enter}60{Enter}{Enter}{Enter}{Enter}{Enter}"}});
    // Both sections are there: the first's 32 and the second's 2 boxes,
    // each of three lines in the third band.
    const std::string text = current.Read("chart.txt");
    std::size_t grandchildren = 0;
    for (std::size_t at = text.find("GRANDCHILD"); at != std::string::npos;
         at = text.find("GRANDCHILD", at + 1))
        ++grandchildren;
    EXPECT_EQ(grandchildren, 34u);
}

TEST_F(ChartCommandRunTest, TheTextOfASmallChartLineByLine) {
    const Outcome run = RunCommand(Args("1", "c.txt"), out.path());
    ASSERT_EQ(run.status, 0) << testing::PrintToString(run.errors);
    const std::string text = out.Read("c.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Kurt in the third generation: 10 x 3 - 3 lines. John heads Ann and
    // Kurt on row 1, Paul has row 2: two positions of 30, 60 characters.
    ASSERT_EQ(lines.size(), 27u);
    // John's box at position 1 (R = 2 keeps the root on row 1): the top
    // edge (its middle mark a plain line in the first generation), then
    // the texts centred on the 27 inside columns, (27 - length) div 2 to
    // their left; the bottom edge carries the line down to the children
    // at the middle column 15. Position 2 is blank in this band.
    const auto rule = [](int n) {
        std::string r;
        for (int i = 0; i < n; ++i)
            r += "─";
        return r;
    };
    const std::string blank_box(31, ' ');
    const auto side = [&](int left, const std::string& text, int right) {
        return "│" + std::string(left, ' ') + text + std::string(right, ' ') + "│" + blank_box;
    };
    EXPECT_EQ(lines[0], "┌" + rule(27) + "┐" + blank_box);
    EXPECT_EQ(lines[1], side(8, "JOHN SMITH", 9));
    EXPECT_EQ(lines[2], side(2, "1 Jan 1900 - 3 Mar 1970", 2));
    EXPECT_EQ(lines[3], side(7, "m. 5 May 1925", 7));
    EXPECT_EQ(lines[4], side(8, "Mary Jones", 9));
    EXPECT_EQ(lines[5], side(7, "4 Apr 1902 -", 8));
    EXPECT_EQ(lines[6], "└" + rule(13) + "┬" + rule(13) + "┘" + blank_box);
    EXPECT_EQ(lines[7].substr(0, 14 + 3), std::string(14, ' ') + "│");
}

TEST_F(ChartCommandRunTest, PersonsByNumberAndByName) {
    struct Case {
        const char* person;
        int status;
        const char* found;  // in the chart, or the start of the reason
    };
    const Case cases[] = {
        {"1", 0, "JOHN SMITH"},
        // The number rule: a text that starts with a number is that person.
        {"1 Mary", 0, "JOHN SMITH"},
        {"3.4", 0, "ANN SMITH"},
        // A wildcard half.
        {"? Jones", 0, "MARY JONES"},
        {"Mary ?", 0, "MARY JONES"},
        {"Ann Smith", 0, "ANN SMITH"},
        {"9", 1, "there is no person 9 in "},
        {"-2", 1, "there is no person -2 in "},
        {"Tom Lee", 1, "Tom Lee (5) has no spouse or children to chart"},
        {"Nobody", 1, "no one in the name index of "},
        // "Ann ?" looks for the given part "ANN ?", where Ann Smith's is
        // "ANN S".
        {"Ann ?", 1, "no one in the name index of "},
        // The search raises only a to z: the typed "ä" stays, where the
        // index's was lowered to "d", so no one is found; the given name
        // alone finds Kurt, who has no spouse.
        {"Max L\xC3\xA4mmerhirt", 1, "no one in the name index of "},
        {"Kurt ?", 1, "Kurt Friedrich L\xC3\xA4mmerhirt (8) has no spouse or children to chart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        std::filesystem::remove(out / "p.txt");
        const Outcome run = RunCommand(Args(c.person, "p.txt"), out.path());
        EXPECT_EQ(run.status, c.status);
        if (c.status == 0) {
            EXPECT_TRUE(run.errors.empty()) << testing::PrintToString(run.errors);
            ASSERT_TRUE(out.Exists("p.txt"));
            // The root's box is the first to carry a name in the first lines.
            const std::string text = out.Read("p.txt");
            EXPECT_NE(text.substr(0, text.find('\n', text.find('\n') + 1)).find(c.found),
                      std::string::npos)
                << text;
        } else {
            ASSERT_EQ(run.errors.size(), 1u) << testing::PrintToString(run.errors);
            EXPECT_EQ(run.errors[0].rfind(c.found, 0), 0u) << run.errors[0];
            EXPECT_FALSE(out.Exists("p.txt"));
        }
    }
}

TEST_F(ChartCommandRunTest, ANameThatSeveralPersonsMatchListsThem) {
    const Outcome run = RunCommand(Args("john smith", "x.txt"), out.path());
    EXPECT_EQ(run.status, 1);
    // The reason, then number, name and birth date of each, in number order.
    const std::vector<std::string> expected = {
        "'john smith' matches 2 persons; give the number of one of them:",
        "|      1  John Smith  1 Jan 1900",
        "|      6  John Smith  2 Feb 1930",
    };
    EXPECT_EQ(run.errors, expected);
    EXPECT_FALSE(out.Exists("x.txt"));

    // Names of different lengths stand in one column, the dates after the
    // longest; a person without a birth date ends with the name.
    const Outcome smiths = RunCommand(Args("? Smith", "x.txt"), out.path());
    const std::vector<std::string> listed = {
        "'? Smith' matches 4 persons; give the number of one of them:",
        "|      1  John Smith  1 Jan 1900",
        "|      3  Ann Smith   5 May 1926",
        "|      4  Paul Smith",
        "|      6  John Smith  2 Feb 1930",
    };
    EXPECT_EQ(smiths.errors, listed);
}

TEST_F(ChartCommandRunTest, FilesThatCannotBeWrittenFail) {
    // A directory that does not exist, and a directory as the file.
    out.MakeDir("sub.txt");
    for (const std::string& file : {out / "missing/c.txt", out / "sub.txt"}) {
        SCOPED_TRACE(file);
        const Outcome run =
            RunCommand({"--chart", "1", "--output", file, "--data", dir.path()}, out.path());
        EXPECT_EQ(run.status, 1);
        ASSERT_EQ(run.errors.size(), 1u);
        EXPECT_EQ(run.errors[0].rfind("cannot write " + file + ": ", 0), 0u) << run.errors[0];
    }
    EXPECT_FALSE(std::filesystem::exists(out / "missing"));

    // A disk that fills while the file is written: the old file stays as it
    // was, and no scratch file is left.
    out.Write("old.txt", "the old chart\n");
    for (const std::string file : {"old.txt", "new.txt"}) {
        SCOPED_TRACE(file);
        FaultyHostIo io;
        io.FailWritesAfter(100);
        const Outcome run = RunCommand(Args("1", file), out.path(), io);
        EXPECT_EQ(run.status, 1);
        ASSERT_EQ(run.errors.size(), 1u);
        EXPECT_EQ(run.errors[0].rfind("cannot write ", 0), 0u) << run.errors[0];
    }
    EXPECT_EQ(out.Read("old.txt"), "the old chart\n");
    EXPECT_EQ(FilesIn(out.path()), (std::set<std::string>{"old.txt", "sub.txt"}));

    // And a database that is not there.
    TempDir empty;
    const Outcome none =
        RunCommand({"--chart", "1", "--output", out / "c.txt", "--data", empty.path()}, out.path());
    EXPECT_EQ(none.status, 1);
    ASSERT_EQ(none.errors.size(), 1u);
    EXPECT_EQ(none.errors[0], "no database in " + empty.path() + ": FAMLFILE.DT4 is missing");
    EXPECT_TRUE(FilesIn(empty.path()).empty());
}

TEST_F(ChartCommandRunTest, NothingIsCreatedButTheChart) {
    // The database in the current directory, without an options file, and
    // with no index for a number: nothing is set up or made there.
    std::filesystem::remove(dir / "ALPHFILE.DT4");
    const std::set<std::string> before = FilesIn(dir.path());
    const Outcome run = RunCommand({"--chart", "1", "--output", dir / "c.txt"}, dir.path());
    EXPECT_EQ(run.status, 0) << testing::PrintToString(run.errors);
    std::set<std::string> after = before;
    after.insert("c.txt");
    EXPECT_EQ(FilesIn(dir.path()), after);
    // A name needs the index; it is not made either.
    const Outcome named = RunCommand({"--chart", "Mary ?", "--output", dir / "d.txt"}, dir.path());
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.errors.at(0).rfind("no name index in the current directory", 0), 0u)
        << named.errors.at(0);
    EXPECT_EQ(FilesIn(dir.path()), after);
    // A database without one of its files is not completed.
    std::filesystem::remove(dir / "LOCATEFL.DT4");
    const Outcome partial = RunCommand({"--chart", "1", "--output", dir / "e.txt"}, dir.path());
    EXPECT_EQ(partial.status, 1);
    EXPECT_FALSE(dir.Exists("LOCATEFL.DT4"));
    EXPECT_FALSE(dir.Exists("e.txt"));
}

TEST_F(ChartCommandRunTest, TheDataPathOfTheOptionsFile) {
    // FOPTIONS.DT4 in the current directory names the database's
    // directory, here a directory of drive C:.
    TempDir current;
    std::filesystem::copy(dir.path(), current / "FAMILY");
    current.Write("FOPTIONS.DT4", boxchart_test::OptionsWithPath("C:\\FAMILY"));
    const Outcome run =
        RunCommand({"--chart", "Ann Smith", "--output", current / "c.txt"}, current.path());
    EXPECT_EQ(run.status, 0) << testing::PrintToString(run.errors);
    EXPECT_NE(current.Read("c.txt").find("ANN SMITH"), std::string::npos);
    EXPECT_EQ(FilesIn(current.path()), (std::set<std::string>{"FAMILY", "FOPTIONS.DT4", "c.txt"}));

    // An options file that is not complete is not set up: the run fails.
    current.Write("FOPTIONS.DT4", "short");
    const Outcome cut = RunCommand({"--chart", "1", "--output", current / "d.txt"}, current.path());
    EXPECT_EQ(cut.status, 1);
    ASSERT_EQ(cut.errors.size(), 1u);
    EXPECT_NE(cut.errors[0].find("FOPTIONS.DT4 is not a complete options file"), std::string::npos);
    EXPECT_EQ(current.Read("FOPTIONS.DT4"), "short");

    // --data wins over the options file.
    const Outcome given = RunCommand(
        {"--chart", "1", "--output", current / "e.txt", "--data", dir.path()}, current.path());
    EXPECT_EQ(given.status, 0) << testing::PrintToString(given.errors);
}

TEST_F(ChartCommandRunTest, AnUnfinishedImportIsLeftAlone) {
    dir.Write("SWIMPORT.JNL", "SWJRNL01");
    const Outcome run = RunCommand(Args("1", "c.txt"), out.path());
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.errors.size(), 1u);
    EXPECT_NE(run.errors[0].find("did not finish"), std::string::npos);
    EXPECT_EQ(dir.Read("SWIMPORT.JNL"), "SWJRNL01");
    EXPECT_FALSE(out.Exists("c.txt"));
}

TEST_F(ChartCommandRunTest, PicturesAreWritten) {
    const Outcome svg = RunCommand(Args("1", "chart.svg"), out.path());
    ASSERT_EQ(svg.status, 0) << testing::PrintToString(svg.errors);
    const std::string picture = out.Read("chart.svg");
    EXPECT_NE(picture.find("<svg"), std::string::npos);
    EXPECT_NE(picture.find("Descendants of John Smith (1), 25 Dec 2026"), std::string::npos);
    EXPECT_NE(picture.find("JOHN SMITH"), std::string::npos);
    EXPECT_NE(picture.find("Mary Jones"), std::string::npos);
    const Outcome pdf = RunCommand(Args("Mary ?", "chart.PDF"), out.path());
    ASSERT_EQ(pdf.status, 0) << testing::PrintToString(pdf.errors);
    EXPECT_EQ(out.Read("chart.PDF").rfind("%PDF-", 0), 0u);
    EXPECT_EQ(FilesIn(out.path()), (std::set<std::string>{"chart.PDF", "chart.svg"}));
}

}  // namespace
}  // namespace boxchart
