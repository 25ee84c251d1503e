// The output channel of a printed chart: the printer check, the file name
// question with "NUL", creating and appending, the printer ports, cancelling
// with Esc, and outputs that cannot be opened or written, which are reported
// and end the run without a crash or a silent loss.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "boxchart/chart_run.h"
#include "boxchart/output_route.h"
#include "print_test_pc.h"
#include "support/has_text.h"

namespace boxchart {
namespace {

using boxchart_test::DrawnChart;
using boxchart_test::kCompressCodes;
using boxchart_test::kCRLF;
using boxchart_test::kFF;
using boxchart_test::kRegularCodes;
using boxchart_test::PrintTestPc;

// Two boxes 30 wide on two page lines: "a" and "b" boxes, then "c" and "d".
std::unique_ptr<ChartState> TwoLineChart() {
    // Width 30, one section of two positions and two page lines: each line is 2 x 30 = 60 columns,
    // and the texts fill it from column 1 to the last.
    auto chart = DrawnChart(30, {2}, 2);
    chart->page.Put(1, 1, std::string(30, 'a') + std::string(30, 'b'));
    chart->page.Put(2, 1, std::string(30, 'c') + std::string(30, 'd'));
    return chart;
}
// The expected outputs are built from these two texts, so they must stay equal to what
// TwoLineChart puts on the page.
const std::string kLine1 = std::string(30, 'a') + std::string(30, 'b');
const std::string kLine2 = std::string(30, 'c') + std::string(30, 'd');

// Each case is judged by the prompt alone: a port that can take output must go through without a
// question, one that cannot must ask exactly once.
TEST(CheckPrinter, TheReadinessPromptWhenThePortIsNotReady) {
    const struct {
        const char* name;
        std::string lpt1;  // "" the default LPT1.PRN
        int lpt;
        bool prompt;
    } cases[] = {
        {"LPT1 to a file: ready", "", 1, false},
        {"LPT1 to a missing directory: not ready", "NODIR/LPT1.PRN", 1, true},
        {"LPT2, not configured: status 2", "", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The printer path has to be known before the PC under test is built, so a first PC lends
        // its directory. NODIR is never made in it, which is what makes that port not ready.
        PrintTestPc probe;
        const std::string lpt1 = c.lpt1.empty() ? "" : probe.dir.path() + "/" + c.lpt1;
        // Enter is queued only where the prompt is expected. If the prompt failed to come, the key
        // would be left over and the remaining() check would show it.
        PrintTestPc t(c.prompt ? "{Enter}" : "", lpt1);
        t.SetOption(options::Setting::LPT, c.lpt);
        // The "x" leaves the cursor in column 2, so the test sees where the prompt is put on a row
        // already in use: 1 + 22 blanks brings its first letter to column 24.
        t.con.Locate(20, 1);
        t.con.Print("x");
        CheckPrinter(t.box);
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_EQ(t.TimesPrompted("Be sure printer is ready - push Enter"), c.prompt ? 1 : 0);
        if (c.prompt) {
            EXPECT_EQ(t.keyboard.Prompts()[0],
                      "x" + std::string(22, ' ') + "Be sure printer is ready - push Enter");
            // The prompt ends in column 60 and the blanks reach column 79, so all of it is wiped,
            // while the "x" in column 1 must survive.
            EXPECT_EQ(t.Row(20), "x") << "78 blanks from column 2 after the answer";
        }
    }
}

TEST(OpenOutput, TheFileNameQuestionAndTheFileItOpens) {
    const struct {
        const char* name;
        const char* keys;  // the edit of "CHART.TXT", then the output
        const char* file;  // "" nothing is written to any file
    } cases[] = {
        {"the proposed name", "{Enter}", "CHART.TXT"},
        {"a new name", "{Esc}NEW.TXT{Enter}", "NEW.TXT"},
        {"NUL", "{Esc}NUL{Enter}", ""},
        {"nul in small letters", "{Esc}nul{Enter}", ""},
        {"Nul: with a colon", "{Esc}Nul:{Enter}", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The added "Y" and Enter answer what is asked after the file name. They are the same for
        // every case, so NUL must lead to the same questions as a real file.
        PrintTestPc t(std::string(c.keys) + "Y{Enter}");
        t.box.output.Choose(OutputMode::DiskLines);
        auto chart = TwoLineChart();
        // The long-lines scripts hold no answer for the route, so it is set here. The page modes
        // start from NotChosen and type "R" instead.
        chart->output.print_route = PrintRoute::Regular;
        ASSERT_TRUE(OpenOutput(t.box, *chart));
        EXPECT_EQ(t.keyboard.Prompts()[0], " Output will go to file: CHART.TXT");
        EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::RunEnds);
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_EQ(t.display.beeps(), 0);
        if (*c.file) {
            // The name is kept padded with blanks to 21 characters: "CHART.TXT" has 9 and gets 12,
            // "NEW.TXT" has 7 and gets 14.
            EXPECT_EQ(t.box.OutputFileName, std::string(c.file) + std::string(21 - std::strlen(c.file), ' '));
            // Long lines are written bare: no printer codes before them, no padding and no form
            // feed after the last one.
            EXPECT_EQ(t.dir.Read(c.file), kLine1 + kCRLF + kLine2 + kCRLF);
        } else {
            // The NUL device swallows what is written, so the run must succeed and still leave no
            // file under either spelling.
            EXPECT_FALSE(t.dir.Exists("NUL"));
            EXPECT_FALSE(t.dir.Exists("nul"));
        }
        // This can fail only in the NUL cases, where it shows that the proposed name was not used
        // after all. With a file expected, the second half is false and the check passes.
        EXPECT_FALSE(t.dir.Exists("CHART.TXT") && !*c.file);
    }
}

TEST(OpenOutput, PagesGoToLpt2WhenOptionLptIsTwo) {
    PrintTestPc t("R{Enter}{Enter}C{Enter}");
    t.SetOption(options::Setting::LPT, 2);
    // The capture connects a printer to LPT2 and so must come before OpenOutput, which otherwise
    // reports the port as unusable. It is held by reference because the text is compared after
    // printing; a copy taken here would miss those bytes.
    const std::string& lpt2 = t.devices.CapturePort(2);
    auto chart = TwoLineChart();
    ASSERT_TRUE(OpenOutput(t.box, *chart));
    (void)OutputSection(t.box, *chart);
    // With the answer "C" each 60-column line is filled up with 60 blanks to 120 columns. With
    // "N", as in the cancelling cases, the lines go out without padding.
    const std::string page = kLine1 + std::string(60, ' ') + kCRLF + kLine2 +
                             std::string(60, ' ') + kCRLF + kFF;
    EXPECT_EQ(lpt2, kRegularCodes + kCompressCodes + page);
    // Nothing may reach LPT1 as well, not even the set-up codes.
    EXPECT_EQ(t.Lpt1(), "");
}

TEST(CancelPrinting, EscAfterALine) {
    const struct {
        const char* name;
        OutputMode mode;
        const char* keys;
        std::string written;  // to LPT1.PRN or CHART.TXT
        bool on_screen;       // " - INTERRUPTED - " with a beep for 2 seconds
    } cases[] = {
        {"printer, pages", OutputMode::Printer, "R{Enter}{Enter}N{Enter}{~Esc}",
         kRegularCodes + kLine1 + kCRLF + kCRLF + "- PRINTOUT INTERRUPTED -" + kCRLF + kFF, false},
        {"disk, pages", OutputMode::DiskPages, "{Enter}{Enter}R{Enter}N{Enter}{~Esc}",
         kRegularCodes + kLine1 + kCRLF, true},
        {"disk, long lines", OutputMode::DiskLines, "{Enter}{Enter}{~Esc}", kLine1 + kCRLF, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintTestPc t(c.keys);
        t.box.output.Choose(c.mode);
        auto chart = TwoLineChart();
        chart->output.print_route =
            c.mode == OutputMode::DiskLines ? PrintRoute::Regular : PrintRoute::NotChosen;
        ASSERT_TRUE(OpenOutput(t.box, *chart));
        // A cancelled run gives the same outcome as a finished one, so only the written text and
        // the notice tell them apart.
        EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::RunEnds);
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_EQ(c.mode == OutputMode::Printer ? t.Lpt1() : t.dir.Read("CHART.TXT"), c.written);
        EXPECT_EQ(t.display.beeps(), c.on_screen ? 1 : 0);
        // The clock keeps a picture of the screen at a pause. The count is asserted, not just
        // expected, because photos[0] is read next.
        ASSERT_EQ(t.clock.photos.size(), c.on_screen ? 1u : 0u);
        if (c.on_screen) {
            // The leading line break ties the notice to the start of a screen row.
            EXPECT_TRUE(HasText(t.clock.photos[0].text, "\n - INTERRUPTED -"));
            EXPECT_EQ(t.clock.pauses(), std::vector<int>{2});
        }
        EXPECT_FALSE(t.box.output.is_open()) << "the file is closed, what was written stays";
    }
}

// A printer FIFO that nobody reads: the chart run opens it at once, the
// first bytes (the regular codes) wait with "Printer not ready" on the
// message row, and Esc ends the run as a cancelled print does: no size
// question after it, no failure report.
TEST(CancelPrinting, EscWhileThePrinterIsNotReady) {
    // The FIFO must exist before the PC is built, since its path is handed over as the destination
    // of LPT1. An ordinary blocking open for writing would wait here until a reader came.
    TempDir outside;
    const std::string fifo = outside / "printer-fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    PrintTestPc t("R{Enter}{Enter}{~Esc}", fifo);
    auto chart = TwoLineChart();
    // The clock starts before OpenOutput so that a wait in the open counts as well as one in the
    // printing.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(OpenOutput(t.box, *chart));
    EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::RunEnds);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 3.0);
    EXPECT_EQ(t.keyboard.remaining(), 0u);
    // Three keys are read as answers: "R", the empty Enter and Esc. Esc stands where other scripts
    // have "N" or "C" for the size, so index 2 below is the screen of the wait.
    ASSERT_EQ(t.keyboard.AnswerScreens().size(), 3u);
    EXPECT_EQ(boxchart_test::RowOf(t.keyboard.AnswerScreens()[2], 24),
              " Printer not ready - press Esc to cancel")
        << "the screen when Esc was read";
    // These words belong to the report of a failed printer, which a cancelled wait must not bring
    // up.
    EXPECT_FALSE(t.Shown("cannot be used"));
    EXPECT_EQ(t.display.beeps(), 1) << "the message's beep only";
    EXPECT_FALSE(t.box.output.is_open());
}

// LPT1 named as the disk file is the printer port too, and waits for a
// printer that takes nothing as the printer route does.
TEST(CancelPrinting, APrinterPortNamedAsTheDiskFileWaitsAndEscGivesUp) {
    TempDir outside;
    const std::string fifo = outside / "printer-fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The first Esc clears the proposed name so that "LPT1" replaces it; the last one is the key
    // that gives up the wait.
    PrintTestPc t("{Esc}LPT1{Enter}Y{Enter}{~Esc}", fifo);
    t.box.output.Choose(OutputMode::DiskLines);
    auto chart = TwoLineChart();
    chart->output.print_route = PrintRoute::Regular;
    const auto start = std::chrono::steady_clock::now();
    (void)OpenOutput(t.box, *chart);
    (void)OutputSection(t.box, *chart);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 3.0);
    EXPECT_EQ(t.keyboard.remaining(), 0u);
    EXPECT_TRUE(t.Shown(" Printer not ready - press Esc to cancel"));
    // The name must lead to the port and never create a disk file called LPT1.
    EXPECT_FALSE(t.dir.Exists("LPT1"));
}

// The message row after a failed output.
std::string Message(const PrintTestPc& t) {
    return t.Row(24);
}

TEST(OutputFailures, AFileThatCannotBeOpenedIsReportedAndTheRunEnds) {
    const struct {
        const char* name;
        const char* file_name;
        int open_error;  // 0: none planted
        const char* message;
    } cases[] = {
        {"missing directory", "NODIR\\CHART.TXT", 0,
         " File NODIR\\CHART.TXT cannot be written: the directory does not exist"},
        {"write-protected file", "CHART.TXT", EACCES,
         " File CHART.TXT cannot be written: the disk or directory is write protected"},
        {"missing drive", "Q:CHART.TXT", 0,
         " File Q:CHART.TXT cannot be written: the drive is not ready"},
        {"no name", "", 0, " File  cannot be written: the name cannot be used"},
        // DOS refuses to open a directory as a file with "access denied".
        {"a directory", "SUB", 0,
         " File SUB cannot be written: the disk or directory is write protected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintTestPc t("{Enter}");
        t.box.output.Choose(OutputMode::DiskPages);
        // A name set beforehand becomes the proposed one, and the single Enter accepts it
        // unchanged, even when it is empty.
        t.box.OutputFileName = c.file_name;
        t.dir.MakeDir("SUB");
        if (c.open_error != 0) {
            // The file gets its content before the failure is planted, so the last check can show
            // that a refused open neither empties nor changes it.
            t.dir.Write("CHART.TXT", "kept\r\n");
            t.io.FailOpen("CHART.TXT", c.open_error);
        }
        auto chart = TwoLineChart();
        EXPECT_FALSE(OpenOutput(t.box, *chart));
        EXPECT_EQ(Message(t), c.message);
        EXPECT_EQ(t.display.beeps(), 1);
        ASSERT_EQ(t.clock.photos.size(), 1u) << "the message stands for a pause";
        EXPECT_FALSE(t.box.output.is_open());
        if (c.open_error != 0) {
            EXPECT_EQ(t.dir.Read("CHART.TXT"), "kept\r\n");
        }
    }
}

TEST(OutputFailures, APrinterThatCannotBeOpenedIsReported) {
    PrintTestPc t;
    // No capture is set up for port 2 here, unlike in the LPT2 page test, and that alone makes the
    // open fail.
    t.SetOption(options::Setting::LPT, 2);
    auto chart = TwoLineChart();
    EXPECT_FALSE(OpenOutput(t.box, *chart));
    EXPECT_EQ(Message(t), " LPT2: cannot be used: no printer is connected to it");
    EXPECT_EQ(t.display.beeps(), 1);
}

TEST(OutputFailures, AFullDiskWhilePrintingIsReportedAndWhatFitStays) {
    const struct {
        const char* name;
        OutputMode mode;
        const char* keys;
    } cases[] = {
        {"pages", OutputMode::DiskPages, "{Enter}{Enter}R{Enter}N{Enter}"},
        {"long lines", OutputMode::DiskLines, "{Enter}{Enter}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintTestPc t(c.keys);
        t.box.output.Choose(c.mode);
        auto chart = TwoLineChart();
        chart->output.print_route =
            c.mode == OutputMode::DiskLines ? PrintRoute::Regular : PrintRoute::NotChosen;
        ASSERT_TRUE(OpenOutput(t.box, *chart));
        t.io.FailWritesAfter(40, ENOSPC);
        EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::RunEnds);
        t.io.Heal();
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_EQ(Message(t), " File CHART.TXT cannot be written: the disk is full");
        EXPECT_EQ(t.display.beeps(), 1);
        EXPECT_FALSE(t.box.output.is_open());
        const std::string written = t.dir.Read("CHART.TXT");
        // How much arrives within the limit is left open, so the file is compared as a beginning
        // of the expected text: 25 bytes, for example, must equal its first 25.
        EXPECT_LE(written.size(), 40u);
        const std::string start = c.mode == OutputMode::DiskPages ? kRegularCodes + kLine1 : kLine1;
        EXPECT_EQ(written, start.substr(0, written.size()));
    }
}

TEST(OutputFailures, APrintCommandThatFailsIsReported) {
    // LPT1 pipes into a command that reads nothing and ends with status 3:
    // the writes fail, or the close reports the status.
    PrintTestPc t("R{Enter}{Enter}N{Enter}", "|exit 3");
    auto chart = TwoLineChart();
    // The open succeeds although the command is bound to fail, so the error can come up only in
    // OutputSection.
    ASSERT_TRUE(OpenOutput(t.box, *chart));
    EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::RunEnds);
    EXPECT_EQ(t.keyboard.remaining(), 0u);
    EXPECT_EQ(Message(t), " LPT1: cannot be used: the printer or its destination failed");
    // One beep means one report, even if both the writes and the close fail.
    EXPECT_EQ(t.display.beeps(), 1);
    EXPECT_FALSE(t.box.output.is_open());
}

}  // namespace
}  // namespace boxchart
