// Printer ports whose destinations print pages: each job a PDF file under
// the first free name, PNG pictures of each page, a PDF piped into a
// command, and the failures that the closing reports.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/devices.h"
#include "support/port_print.h"
#include "support/pdf_probe.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

// Fills only the first printer slot, which the tests then address as port 1, since ports count
// from 1 and the array from 0. The defaults are built on the temporary directory.
HostSettings Lpt1(const TempDir& dir, const std::string& destination,
                  const std::string& paper = "letter") {
    HostSettings settings = HostSettings::Defaults(dir.path());
    settings.printers[0] = destination;
    settings.paper = paper;
    return settings;
}

// All three jobs go through one Devices object and one setting, so the different names must come
// from the files already on disk when each job closes.
TEST(PagePorts, EachJobToAPdfFileUnderTheFirstFreeName) {
    TempDir dir;
    Devices devices(Lpt1(dir, "pdf:" + (dir / "chart.pdf")), RealHostIo());
    EXPECT_EQ(devices.PortStatus(1), Devices::kPortReady);
    EXPECT_FALSE(dir.Exists("chart.pdf")) << "asking for the status writes nothing";
    const std::vector<std::string> jobs = {"Job one\r\n\f", "Job two\r\nsecond line\r\n\f",
                                           "Job three\r\n\fpage two\r\n\f"};
    // Each job's bytes arrive in pieces, as a program writes them.
    for (const std::string& job : jobs) {
        auto sink = devices.OpenPort(1);
        ASSERT_TRUE(sink.ok());
        // Pieces of three bytes cut across the control sequences: in the second job one piece ends
        // "ne\r" and the next is "\n\f". The page layout must not depend on where a write ends.
        for (std::size_t at = 0; at < job.size(); at += 3)
            ASSERT_TRUE(sink.value()->Write(std::string_view(job).substr(at, 3)).ok());
        // On the third pass the first two files already exist, so this holds only while
        // chart-3.pdf has not been written before the closing.
        EXPECT_FALSE(dir.Exists("chart.pdf") && dir.Exists("chart-2.pdf") &&
                     dir.Exists("chart-3.pdf"))
            << "the file comes at the closing";
        ASSERT_TRUE(sink.value()->Close().ok());
    }
    const PdfProbe one = ProbePdfFile(dir / "chart.pdf");
    const PdfProbe two = ProbePdfFile(dir / "chart-2.pdf");
    const PdfProbe three = ProbePdfFile(dir / "chart-3.pdf");
    ASSERT_EQ(one.page_texts.size(), 1u);
    ASSERT_EQ(two.page_texts.size(), 1u);
    // The third job has a form feed in its middle, so it makes two pages in one file rather than a
    // file of its own for each page.
    ASSERT_EQ(three.page_texts.size(), 2u);
    EXPECT_EQ(TextLines(one.page_texts[0]), std::vector<std::string>{"Job one"});
    EXPECT_EQ(TextLines(two.page_texts[0]), (std::vector<std::string>{"Job two", "second line"}));
    EXPECT_EQ(TextLines(three.page_texts[1]), std::vector<std::string>{"page two"});
    EXPECT_EQ(one.sizes[0], std::make_pair(612.0, 792.0));
    EXPECT_FALSE(dir.Exists("chart-4.pdf"));
    EXPECT_FALSE(dir.Exists("chart.pdf.$$$"));
}

TEST(PagePorts, PngPicturesOfEachPageOnThePaperChosen) {
    const struct {
        const char* paper;
        int width;  // pixels at 150 dots per inch
        int height;
    } cases[] = {
        {"letter", 1275, 1650},  // 8.5 by 11 inches
        {"a4", 1240, 1754},      // 210 by 297 mm
        {"legal", 1275, 2100},   // 8.5 by 14 inches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        // A fresh directory for each paper keeps the pictures of the previous case from satisfying
        // the checks on which files exist.
        TempDir dir;
        Devices devices(Lpt1(dir, "png:" + (dir / "page.png"), c.paper), RealHostIo());
        // Two form feeds end two sheets; nothing follows the second one, so no third picture may
        // appear.
        ASSERT_TRUE(PrintOnPort(devices, 1, "first\f\xDB\xDB\xDB\f").ok());
        ASSERT_TRUE(dir.Exists("page-1.png"));
        ASSERT_TRUE(dir.Exists("page-2.png"));
        EXPECT_FALSE(dir.Exists("page-3.png"));
        EXPECT_FALSE(dir.Exists("page.png"));
        const GreyImage second = DecodePng(dir.Read("page-2.png"));
        // The pixel size is the paper in points times 150 / 72: Letter's 612 points give 1275, and
        // A4's 210 mm give 1240.2, rounded to 1240.
        EXPECT_EQ(second.width, c.width);
        EXPECT_EQ(second.height, c.height);
        // The full blocks at the top left margin, a quarter inch in and down:
        // the first cell covers 37.5 to 52.5 pixels across.
        EXPECT_LT(second.At(45, 45), 50);
        // Row 300 is two inches down the sheet, far below the single printed line, so the paper
        // must still be white there.
        EXPECT_GT(second.At(45, 300), 200);
    }
}

TEST(PagePorts, APdfPipedIntoACommand) {
    TempDir dir;
    // The text after "pdf|" is run by a shell, so the redirection works and the single quotes keep
    // the path one word.
    Devices devices(Lpt1(dir, "pdf|cat >'" + (dir / "piped.pdf") + "'"), RealHostIo());
    EXPECT_EQ(devices.PortStatus(1), Devices::kPortReady);
    ASSERT_TRUE(PrintOnPort(devices, 1, "SMITH, John\r\n\f").ok());
    // The file is read as soon as PrintOnPort returns, so the job must not count as finished
    // before the command has ended.
    const PdfProbe probe = ProbePdfFile(dir / "piped.pdf");
    ASSERT_TRUE(probe.opened);
    ASSERT_EQ(probe.page_texts.size(), 1u);
    EXPECT_EQ(TextLines(probe.page_texts[0]), std::vector<std::string>{"SMITH, John"});
    EXPECT_NE(probe.fonts.find("DejaVuSansMono"), std::string::npos);
}

TEST(PagePorts, AJobThatPrintsNothingLeavesNoFile) {
    TempDir dir;
    Devices devices(Lpt1(dir, "pdf:" + (dir / "chart.pdf")), RealHostIo());
    // ESC @ only resets the printer. With no sheet to write the job still succeeds, and it must
    // not leave an empty PDF behind.
    ASSERT_TRUE(PrintOnPort(devices, 1, "\x1b@").ok());
    EXPECT_FALSE(dir.Exists("chart.pdf"));
}

TEST(PagePorts, WhatCannotBeWrittenIsTheErrorOfTheClosing) {
    TempDir dir;
    dir.MakeDir("locked");
    ::chmod((dir / "locked").c_str(), 0500);
    // Root may write into a directory whatever its mode bits say, so the case of the locked
    // directory proves nothing there and is left out.
    const bool root = ::geteuid() == 0;
    // A missing directory can be seen before the job, so the status reports it; a command's
    // failure shows only once it has run, so its port counts as ready. In the "exit 3" case cat
    // reads the whole PDF first, which leaves the exit status as the only sign of failure.
    const struct {
        const char* name;
        std::string destination;
        bool ready;  // what the port's status says before the job
    } cases[] = {
        {"pdf into a missing directory", "pdf:" + (dir / "none/chart.pdf"), false},
        {"png into a missing directory", "png:" + (dir / "none/page.png"), false},
        {"a command that fails", "pdf|cat >/dev/null; exit 3", true},
        {"a command that is not there", "pdf|no-such-command-here 2>/dev/null", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Devices devices(Lpt1(dir, c.destination), RealHostIo());
        EXPECT_EQ(devices.PortStatus(1), c.ready ? Devices::kPortReady : Devices::kPortNotReady);
        auto sink = devices.OpenPort(1);
        ASSERT_TRUE(sink.ok()) << "opening never fails: the job is made in memory";
        // Writing succeeds even for a destination that cannot work, so a caller that ignores the
        // result of Close would miss the lost job.
        EXPECT_TRUE(sink.value()->Write("text\r\n\f").ok());
        EXPECT_FALSE(sink.value()->Close().ok());
    }
    // Mode 0500 lets the directory be listed and entered but not written into, so the status has
    // to look at write permission and not just at whether the directory exists.
    if (!root) {
        Devices devices(Lpt1(dir, "pdf:" + (dir / "locked/chart.pdf")), RealHostIo());
        EXPECT_EQ(devices.PortStatus(1), Devices::kPortNotReady);
        EXPECT_FALSE(PrintOnPort(devices, 1, "text\f").ok());
    }
    ::chmod((dir / "locked").c_str(), 0700);
}

}  // namespace
}  // namespace platform
