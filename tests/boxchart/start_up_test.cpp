// The chart program from its first start to the Stop command: the title and
// start prompts, the first-run set-up, the data path check with its messages
// and the options screens, the main menu with its counts and output device.
#include "boxchart/start_up.h"

#include <gtest/gtest.h>

#include <memory>

#include "boxchart/fixtures.h"
#include "database/import_journal.h"
#include "options/scripted_host_pc.h"
#include "support/faulty_host_io.h"
#include "support/temp_dir.h"

namespace boxchart {
namespace {

using boxchart_test::Counts;
using boxchart_test::Keys;
using boxchart_test::OptionsWithPath;
using boxchart_test::WriteDatabase;

// A screen row built from texts at their columns, trailing blanks removed.
std::string Compose(std::initializer_list<std::pair<int, std::string>> pieces) {
    std::string row(80, ' ');
    for (const auto& [col, text] : pieces)
        row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    while (!row.empty() && row.back() == ' ')
        row.pop_back();
    return row;
}

std::string Row(const std::string& screen, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r)
        start = screen.find('\n', start) + 1;
    return screen.substr(start, screen.find('\n', start) - start);
}

struct Session {
    explicit Session(const TempDir& dir, std::string_view keys, bool monochrome = false,
                     platform::HostIo& io = platform::RealHostIo())
        : box(std::make_unique<ScriptedHostPc>(dir.path(), io, keys)) {
        if (monochrome)
            box->bios.video_mode = platform::Bios::kMonochromeMode;
        try {
            RunSwBox(box->pc);
        } catch (const platform::ProgramEnded& end) {
            ended = true;
            status = end.status();
        }
    }
    // The screen before the n-th key (0-based), and the last one.
    const std::string& Before(std::size_t n) const { return box->keyboard.photos.at(n).text; }
    std::string Final() const { return box->screen.Text(); }
    std::unique_ptr<ScriptedHostPc> box;
    bool ended = false;
    int status = -1;
};

// The menu of an empty database, device PRINTER, as the main menu Part lays
// it out; `command` is what the command field shows at the end.
std::vector<std::string> MenuRows(const std::string& command, Counts counts,
                                  const std::string& device_row) {
    std::vector<std::string> rows(26);
    rows[2] = Compose({{31, "SWBOX version 4.5B"}});
    rows[3] = Compose({{13, "This program is part of the Stemwick program set."}});
    rows[4] = Compose({{3, "The documentation for Stemwick is available in the file KINHALL.DOC"}});
    rows[5] = Compose({{6, "The report is a maximum of 6 generations and 130 boxes horizontally"}});
    rows[6] =
        Compose({{5, "All computers can DISPLAY the report.  When printing in regular mode,"}});
    rows[7] =
        Compose({{6, "you may print graphic lines or substitute dashes and plus signs (+). "}});
    rows[8] = Compose(
        {{3, "For sideways printing you will need a graphics printer (IBM Epson Star etc.)"}});
    rows[12] = Compose({{28, "B - Box tree printout"}});
    rows[13] = Compose({{28, "E - Epson printer setup"}});
    rows[14] = Compose({{28, "O - Options"}});
    rows[15] = Compose({{28, "S - Stop"}, {50, command}});
    rows[21] = Compose({{3, " " + std::to_string(counts.persons) + " names in file"}});
    rows[22] = Compose({{3, " " + std::to_string(counts.marriages) + " marriages"},
                        {53, "Output will be sent to"}});
    rows[23] = Compose({{3, " " + std::to_string(counts.messages) + " message lines"}});
    rows[23] += device_row.substr(rows[23].size());
    rows[24] = Compose({{3, " " + std::to_string(counts.locations) + " locations"},
                        {51, "(Press F9 to change output)"}});
    return rows;
}

void ExpectMenu(const std::string& screen, const std::vector<std::string>& rows) {
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(Row(screen, row), rows[static_cast<std::size_t>(row)]) << "row " << row;
    }
}

const std::string kPrinterRow = Compose({{61, "PRINTER"}});

TEST(SwBoxStart, FirstStartInAnEmptyDirectory) {
    TempDir dir;
    // Start field, colour monitor "c", empty path, then S at the menu.
    const Session run(dir, "{Enter}c{Enter}{Enter}S{Enter}");
    EXPECT_TRUE(run.ended);
    const std::string& title = run.Before(0);
    EXPECT_EQ(Row(title, 11), Compose({{33, "Box Tree Chart"}}));
    EXPECT_EQ(Row(title, 24),
              "If you have only 1 disk drive, insert data disk now, then push enter to start");
    EXPECT_EQ(Row(run.Before(1), 24).substr(1),
              "If you have a color monitor, type C then enter, else just enter.");
    EXPECT_EQ(Row(run.Before(3), 1), Compose({{28, "Creating new options file"}}));
    EXPECT_EQ(Row(run.Before(3), 23), Compose({{25, "Data Path is:"}}));

    const std::string options = dir.Read("FOPTIONS.DT4");
    EXPECT_EQ(options.size(), 1122u);
    EXPECT_EQ(options.substr(0, 33), "FormF=  3\r\nFormB=  1\r\nDataF=  7\r\n");
    for (const char* name : {"FAMLFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4",
                             "ALPHFILE.DT4", "ALTKEYS.DT4"}) {
        EXPECT_TRUE(dir.Exists(name)) << name;
    }
    ExpectMenu(run.Final(), MenuRows("S", {}, kPrinterRow));
    // The menu in FormF on FormB; the command field after its edit in DataF
    // on FormB.
    EXPECT_EQ(run.box->screen.At(12, 28).attr, platform::MakeAttribute(3, 1));
    EXPECT_EQ(run.box->screen.At(15, 50).attr, platform::MakeAttribute(7, 1));
    // Stop: 7 on 0, border 0, the cursor at row 24, column 1.
    EXPECT_EQ(run.box->screen.foreground(), 7);
    EXPECT_EQ(run.box->screen.background(), 0);
    EXPECT_EQ(run.box->screen.border(), 0);
    EXPECT_EQ(run.box->screen.row(), 24);
    EXPECT_EQ(run.box->screen.col(), 1);
    EXPECT_EQ(run.box->keyboard.remaining(), 0u);
}

TEST(SwBoxStart, WithAnOptionsFileAsksOnlyForEnterAndIgnoresWhatWasTyped) {
    TempDir dir;
    dir.Write("FOPTIONS.DT4", OptionsWithPath(""));
    WriteDatabase(dir, "", {12, 5, 30, 40}, Keys(12));
    const Session run(dir, "xyz{F1}S{Enter}");
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(Row(run.Before(0), 24), Compose({{30, "Push enter to start"}}));
    EXPECT_EQ(run.box->screen.At(24, 50).attr, platform::MakeAttribute(3, 1))
        << "the start field is gone under the menu";
    ExpectMenu(run.Final(), MenuRows("S", {12, 5, 30, 40}, kPrinterRow));
}

TEST(SwBoxStart, F9StepsTheDeviceRoundTheCycle) {
    const struct {
        int presses;
        std::string row;
        char mode;
    } cases[] = {
        {0, Compose({{61, "PRINTER"}}), 'P'},       {1, Compose({{61, "SCREEN"}}), 'D'},
        {2, Compose({{58, "DISK as pages"}}), 'A'}, {3, Compose({{55, "DISK as long lines"}}), 'B'},
        {4, Compose({{61, "PRINTER"}}), 'P'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses);
        TempDir dir;
        dir.Write("FOPTIONS.DT4", OptionsWithPath(""));
        std::string keys = "{Enter}";
        for (int i = 0; i < c.presses; ++i)
            keys += "x{F9}";  // what was typed is ignored
        const Session run(dir, keys + "S{Enter}");
        EXPECT_TRUE(run.ended);
        ExpectMenu(run.Final(), MenuRows("S", {}, c.row));
        EXPECT_EQ(run.box->display.beeps(), 0);
    }
}

TEST(SwBoxStart, OutptTwoStartsOnTheScreenAndAChoiceSurvivesOptionsOtherwise) {
    const struct {
        int outpt;
        const char* keys;
        std::string first_row;
        std::string final_row;
    } cases[] = {
        // F9 to SCREEN, "O", F1 on the command field of each options screen:
        // SCREEN survives the reload.
        {0, "{Enter}{F9}O{Enter}{F1}{F1}S{Enter}", Compose({{61, "PRINTER"}}),
         Compose({{61, "SCREEN"}})},
        // Outpt 2: SCREEN first; F9 twice, "O": back to SCREEN after the reload.
        {2, "{Enter}{F9}{F9}o{Enter}{F1}{F1}S{Enter}", Compose({{61, "SCREEN"}}),
         Compose({{61, "SCREEN"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outpt);
        TempDir dir;
        dir.Write("FOPTIONS.DT4", OptionsWithPath("", c.outpt));
        const Session run(dir, c.keys);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(Row(run.Before(1), 23).substr(49), c.first_row.substr(49));
        EXPECT_EQ(Row(run.Final(), 23).substr(49), c.final_row.substr(49));
    }
}

TEST(SwBoxStart, CommandsAreTakenInCapitalsAndOthersBeep) {
    const struct {
        const char* name;
        const char* keys;
        int beeps;
        int message_row;      // shown by the command before the menu returns
        const char* message;
        std::size_t printed;  // bytes that reached the first printer port
    } cases[] = {
        {"s and Tab stops", "{Enter}s{Tab}", 0, 0, nullptr, 0},
        {"S and F9 does not stop: it changes the device", "{Enter}S{F9}S{Enter}", 0, 0, nullptr,
         0},
        {"Enter on a blank field beeps", "{Enter}{Enter}S{Enter}", 1, 0, nullptr, 0},
        {"another letter beeps", "{Enter}x{Enter}q{Down}S{Enter}", 2, 0, nullptr, 0},
        // The chart run asks for its person; an empty answer returns.
        {"b starts the chart run", "{Enter}{F9}b{Enter}{Enter}S{Enter}", 0, 0, nullptr, 0},
        // The download dialogue, ended with F1 like any command; Y sends the
        // character set and says OK during its pause.
        {"E starts the Epson download", "{Enter}E{F1}Y{Enter}S{Enter}", 0, 8, "OK", 2471},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write("FOPTIONS.DT4", OptionsWithPath(""));
        const Session run(dir, c.keys);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.box->keyboard.remaining(), 0u);
        EXPECT_EQ(run.box->display.beeps(), c.beeps);
        EXPECT_EQ(run.box->devices.Captured(1).size(), c.printed);
        if (c.message) {
            ASSERT_FALSE(run.box->clock.photos.empty());
            EXPECT_EQ(Row(run.box->clock.photos.back().text, c.message_row), c.message);
            // In the menu's colours, FormF on FormB.
            EXPECT_EQ(run.box->clock.photos.back().page[1 * 80 + 1].attr,
                      platform::MakeAttribute(3, 1));
            // The menu is drawn again.
            ExpectMenu(run.Final(), MenuRows("S", {}, kPrinterRow));
        }
    }
}

TEST(SwBoxStart, AMissingDataDirectoryShowsTheMessagesThenTheOptionsScreen) {
    TempDir dir;
    dir.Write("FOPTIONS.DT4", OptionsWithPath("C:\\NODIR"));
    dir.MakeDir("Data");
    WriteDatabase(dir, "Data", {2, 1, 0, 0}, Keys(2), /*upper=*/false);
    // Start; Enter after the messages; on options screen 1 Shift-Tab from the
    // command field to the path field, blank it, type a new one in small
    // letters and accept the screen with F1; F1 on screen 2 saves; then stop.
    const Session run(dir, "{Enter}{Enter}{Shift-Tab}{Esc}c:\\data{F1}{F1}S{Enter}");
    EXPECT_TRUE(run.ended);

    const std::string& messages = run.Before(1);
    EXPECT_EQ(Row(messages, 9), Compose({{33, "Box Tree Chart"}})) << "scrolled up twice";
    EXPECT_EQ(Row(messages, 22), " path=C:\\NODIR\\");
    EXPECT_EQ(Row(messages, 23),
              "Directory or path does not exist or does not contain data files.");
    EXPECT_EQ(Row(messages, 24), "Please correct PATH line on option screen 1.  Push enter");

    const std::string& options_screen = run.Before(2);
    EXPECT_EQ(Row(options_screen, 1), Compose({{20, "Options - Screen 1"}}));
    EXPECT_EQ(Row(options_screen, 17),
              Compose({{1, "Path for .DT4 data files . . . ."}, {36, "C:\\NODIR"}}));

    // The typed path is saved as typed and leads to the database.
    const std::string saved = dir.Read("FOPTIONS.DT4");
    EXPECT_EQ(saved.substr(12 * 66, 48), "PathF=c:\\data" + std::string(35, ' '));
    ExpectMenu(run.Final(), MenuRows("S", {2, 1, 0, 0}, kPrinterRow));
}

TEST(SwBoxStart, ALoneDriveLetterOtherThanABOrCFailsTheCheck) {
    TempDir dir;
    dir.Write("FOPTIONS.DT4", OptionsWithPath("d"));
    // After the messages, Shift-Tab reaches the path field, Esc blanks it and
    // F1 on both screens saves it: the current directory then needs no check.
    const Session run(dir, "{Enter}{Enter}{Shift-Tab}{Esc}{F1}{F1}S{Enter}");
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(Row(run.Before(1), 22), " path=D");
    EXPECT_EQ(Row(run.Before(1), 23),
              "Directory or path does not exist or does not contain data files.");
    ExpectMenu(run.Final(), MenuRows("S", {}, kPrinterRow));
}

TEST(SwBoxStart, ADataPathInSmallLettersFindsItsDirectoryInAnyCase) {
    TempDir dir;
    dir.Write("FOPTIONS.DT4", OptionsWithPath("c:\\my data\\family"));
    dir.MakeDir("My Data");
    dir.MakeDir("My Data/Family");
    WriteDatabase(dir, "My Data/Family", {4, 2, 9, 6}, Keys(4), /*upper=*/false);
    const Session run(dir, "{Enter}S{Enter}");
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(Row(run.Before(0), 24), Compose({{30, "Push enter to start"}}));
    ExpectMenu(run.Final(), MenuRows("S", {4, 2, 9, 6}, kPrinterRow));
    EXPECT_EQ(dir.Read("My Data/Family/ALTKEYS.DT4").size(), 1505u);
}

TEST(SwBoxStart, AnIndexOutOfStepWarnsAndTheMenuFollows) {
    TempDir dir;
    dir.Write("FOPTIONS.DT4", OptionsWithPath(""));
    WriteDatabase(dir, "", {1000, 0, 0, 0}, Keys(999));
    const Session run(dir, "{Enter}S{Enter}");
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.box->clock.pauses(), (std::vector<int>{1, 1, 6}));
    EXPECT_EQ(Row(run.box->clock.photos[2].text, 24),
              "You should run the KINHALL program and reconstruct the alpha index");
    EXPECT_EQ(Row(run.Final(), 21), "   1000 names in file");
}

TEST(SwBoxStart, TheDisplayChoosesTheCursorShapesAndCapsLockFollowsTheOptions) {
    for (const bool monochrome : {false, true}) {
        SCOPED_TRACE(monochrome);
        TempDir dir;
        options::OptionsFile o;
        options::SetDefaultOptions(o, !monochrome);
        o[options::Setting::Caplk] = 1;
        dir.Write("FOPTIONS.DT4", options::EncodeOptionsFile(o));
        const Session run(dir, "{Enter}s{Enter}", monochrome);  // Caps Lock makes s an S
        EXPECT_TRUE(run.ended);
        EXPECT_TRUE(run.box->bios.CapsLock());
        EXPECT_EQ(run.box->screen.cursor_start(), monochrome ? 12 : 6);
        EXPECT_EQ(run.box->screen.cursor_end(), monochrome ? 13 : 7);
        EXPECT_EQ(Row(run.Final(), 15), Compose({{28, "S - Stop"}, {50, "S"}}));
    }
}

TEST(SwBoxStart, ADatabaseFileThatCannotBeOpenedIsReportedAndTheProgramStops) {
    TempDir dir;
    dir.Write("FOPTIONS.DT4", OptionsWithPath("C:\\DATA"));
    dir.MakeDir("DATA");
    WriteDatabase(dir, "DATA", {3, 1, 0, 0}, Keys(3));
    FaultyHostIo io;
    io.FailOpen("MARRFILE", EACCES);
    const Session run(dir, "{Enter}{Enter}", false, io);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.box->keyboard.remaining(), 0u);
    const std::string& asked = run.Before(1);
    EXPECT_EQ(Row(asked, 23),
              "The database files cannot be opened: the disk or directory is write protected.");
    EXPECT_EQ(Row(asked, 24), "Push enter to stop");
    EXPECT_EQ(run.box->display.beeps(), 1);
    EXPECT_EQ(run.box->screen.row(), 24);
}

// An import into the data directory that was stopped half way (its journal
// is still there) is undone before the files open; one that is running (its
// journal is locked) stops the program before it opens anything.
TEST(SwBoxStart, AnUnfinishedImportIsUndoneFirstAndARunningOneStopsTheProgram) {
    TempDir dir;
    dir.Write("FOPTIONS.DT4", OptionsWithPath("C:\\DATA"));
    dir.MakeDir("DATA");
    WriteDatabase(dir, "DATA", {3, 1, 0, 0}, Keys(3));
    const std::string persons = dir.Read("DATA/FAMLFILE.DT4");
    platform::DosFileSystem files(platform::HostSettings::Defaults(dir.path()),
                                  platform::RealHostIo());
    {
        // An import that wrote a person and was killed.
        auto journal = database::ImportJournal::Begin(files, "C:\\DATA\\", "", 4);
        ASSERT_TRUE(journal.ok()) << journal.error().detail;
        dir.Write("DATA/FAMLFILE.DT4", persons + std::string(230, 'x'));
    }
    ASSERT_TRUE(dir.Exists("DATA/SWIMPORT.JNL"));
    const Session undone(dir, "{Enter}S{Enter}");
    EXPECT_TRUE(undone.ended);
    EXPECT_EQ(undone.status, 0);
    EXPECT_EQ(dir.Read("DATA/FAMLFILE.DT4"), persons);
    EXPECT_FALSE(dir.Exists("DATA/SWIMPORT.JNL"));
    bool said = false;
    for (const std::string& screen : undone.box->clock.Screens()) {
        said = said || screen.find("An import into these files did not finish. It has been "
                                   "undone: the") != std::string::npos;
    }
    EXPECT_TRUE(said);
    EXPECT_EQ(Row(undone.Final(), 21), "   3 names in file");

    // An import that is running now.
    auto running = database::ImportJournal::Begin(files, "C:\\DATA\\", "", 4);
    ASSERT_TRUE(running.ok()) << running.error().detail;
    const Session stopped(dir, "{Enter}{Enter}");
    EXPECT_TRUE(stopped.ended);
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.box->keyboard.remaining(), 0u);
    const std::string& asked = stopped.Before(1);
    EXPECT_EQ(Row(asked, 22), "Another program is importing into these database files right now.");
    EXPECT_EQ(Row(asked, 23), "Start again when it has finished.");
    EXPECT_EQ(Row(asked, 24), "Push enter to stop");
    EXPECT_TRUE(dir.Exists("DATA/SWIMPORT.JNL"));
}

}  // namespace
}  // namespace boxchart
