// Landscape printing on an HP DeskJet or LaserJet: the PCL sequences of the
// paper and line density answers, the strip widths of the four paper
// choices, and printing by pages without the printer codes or the graphic
// question.
#include "boxchart/print_landscape.h"

#include <gtest/gtest.h>

#include <string>

#include "boxchart/chart_run.h"
#include "boxchart/output_route.h"
#include "print_test_pc.h"
#include "support/has_text.h"

namespace boxchart {
namespace {

using boxchart_test::DrawnChart;
using boxchart_test::kCRLF;
using boxchart_test::kFF;
using boxchart_test::PrintTestPc;

const std::string kEsc = "\x1b";
const std::string kLandscape = kEsc + "&l1O";

// A page line whose column c holds the last digit of c.
std::string Digits(int count) {
    std::string digits;
    for (int c = 1; c <= count; ++c)
        digits += static_cast<char>('0' + c % 10);
    return digits;
}

// Prints the only section of `chart` on LPT1 with the answers in `keys`.
std::string PrintOnLpt1(const std::string& keys, ChartState& chart) {
    PrintTestPc t(keys);
    EXPECT_TRUE(OpenOutput(t.box, chart));
    EXPECT_EQ(OutputSection(t.box, chart), SectionOutcome::RunEnds);
    EXPECT_EQ(t.keyboard.remaining(), 0u);
    return t.Lpt1();
}

TEST(PrintLandscape, PaperChoicesSetThePitchAndTheStripWidth) {
    // A chart of 8 boxes 30 wide (W = 240) on one line: pages of 180, 150,
    // 240 and 210 columns, the last one cut at the page line's end only.
    const std::string line = Digits(240);
    auto pages = [&](int strip) {
        std::string bytes;
        for (int s = 1; s <= 240; s += strip) {
            std::string columns = line.substr(static_cast<std::size_t>(s - 1),
                                              static_cast<std::size_t>(strip));
            columns.resize(static_cast<std::size_t>(strip), ' ');
            bytes += columns + kCRLF + kFF;
        }
        return bytes;
    };
    const std::string pitch20 = kEsc + "(s20H";
    const std::string pitch16 = kEsc + "(s16H";
    const std::string legal = kEsc + "&l3A";
    const struct {
        const char* paper;
        std::string pitch;
        int strip;
    } cases[] = {
        {"1", pitch20, 180},          {"2", pitch16, 150}, {"3", pitch20 + legal, 240},
        {"4", pitch16 + legal, 210},  {"5", pitch20, 180}, {"0", pitch20, 180},
        {"", pitch20, 180},           {"x", pitch20, 180}, {" 4", pitch16 + legal, 210},
        {"2.4", pitch16, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("paper answer \"") + c.paper + "\"");
        auto chart = DrawnChart(30, {8}, 1);
        chart->page.Put(1, 1, line);
        EXPECT_EQ(PrintOnLpt1(std::string("H{Enter}") + c.paper + "{Enter}7{Enter}", *chart),
                  kLandscape + kEsc + "&l7D" + c.pitch + pages(c.strip));
    }
}

TEST(PrintLandscape, LineDensityAnswers) {
    const struct {
        const char* answer;
        const char* sent;
    } cases[] = {
        {"6", "&l6D"}, {"7", "&l7D"}, {"8", "&l8D"}, {"", "&l7D"}, {"9", "&l7D"}, {"x", "&l7D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("lines per inch \"") + c.answer + "\"");
        auto chart = DrawnChart(30, {1}, 1);
        chart->page.Put(1, 1, "abc");
        const std::string page = "abc" + std::string(177, ' ') + kCRLF + kFF;
        EXPECT_EQ(PrintOnLpt1(std::string("H{Enter}1{Enter}") + c.answer + "{Enter}", *chart),
                  kLandscape + kEsc + c.sent + kEsc + "(s20H" + page);
    }
}

TEST(PrintLandscape, TenPagesForLegalPaperAtSixteenPitchOnAFullSection) {
    // 65 positions of width 30: W = 1950. Choice 4 prints strips of 210
    // columns: nine of them, and a tenth of the last 60 columns.
    const std::string line = Digits(1950);
    auto chart = DrawnChart(30, {65}, 2);
    chart->page.Put(1, 1, line);
    chart->page.Put(2, 1, line);
    std::string expected = kLandscape + kEsc + "&l8D" + kEsc + "(s16H" + kEsc + "&l3A";
    for (int page = 1; page <= 10; ++page) {
        const std::size_t s = static_cast<std::size_t>(210 * (page - 1));
        const std::string strip = page < 10 ? line.substr(s, 210) : line.substr(1890, 60);
        expected += strip + kCRLF + strip + kCRLF + kFF;
    }
    const std::string printed = PrintOnLpt1("HP{Enter}4{Enter}8{Enter}", *chart);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 10);
    EXPECT_EQ(printed, expected);
}

TEST(PrintLandscape, TheDialogueOnTheScreen) {
    const struct {
        const char* answer;
        int deepest;
        const char* density_prompt;
    } cases[] = {
        {"H", 4, " Lines per inch   6, 7 or 8"},
        {"h", 2, " Lines per inch   6, 7 or 8"},
        {"HP", 5, " Lines per inch    7 or 8"},
        {"hp", 6, " Lines per inch    7 or 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("answer \"") + c.answer + "\", " + std::to_string(c.deepest) +
                     " generations");
        PrintTestPc t(std::string(c.answer) + "{Enter}2{Enter}{Enter}");
        auto chart = DrawnChart(30, {2}, 1, c.deepest);
        chart->page.Put(1, 1, std::string(1, static_cast<char>(218)) + "x");
        ASSERT_TRUE(OpenOutput(t.box, *chart));
        (void)OutputSection(t.box, *chart);
        ASSERT_EQ(t.keyboard.Prompts().size(), 3u);
        EXPECT_EQ(t.keyboard.Prompts()[1],
                  "  3=legal paper  /20 pitch   4=legal paper  /16.66 pitch");
        const std::string paper_screen = t.keyboard.AnswerScreens()[1];
        EXPECT_TRUE(HasText(paper_screen,
                            "  HP Deskjet/Laserjet with landscape\n"
                            "  1=regular paper/20 pitch   2=regular paper/16.66 pitch\n"
                            "  3=legal paper"));
        EXPECT_EQ(t.keyboard.Prompts()[2], c.density_prompt);
        EXPECT_TRUE(t.Shown("-printing-"));
        // No graphic question, no printer codes: the line character goes
        // out as it is, right after the set-up sequences.
        EXPECT_FALSE(t.Shown("graphic"));
        EXPECT_EQ(t.Lpt1(), kLandscape + kEsc + "&l7D" + kEsc + "(s16H" + "\xda" + "x" +
                                std::string(148, ' ') + kCRLF + kFF);
    }
}

TEST(PrintLandscape, DiskPagesTakeTheDiskGraphicAnswer) {
    // To a disk file the graphic question comes first; "N" converts the
    // landscape pages too.
    PrintTestPc t("{Enter}N{Enter}H{Enter}1{Enter}6{Enter}");
    t.box.output.Choose(OutputMode::DiskPages);
    auto chart = DrawnChart(30, {1}, 1);
    chart->page.Put(1, 1, std::string(1, static_cast<char>(196)) + "\xb3\xc5");
    ASSERT_TRUE(OpenOutput(t.box, *chart));
    (void)OutputSection(t.box, *chart);
    EXPECT_EQ(t.dir.Read("CHART.TXT"), kLandscape + kEsc + "&l6D" + kEsc + "(s20H" + "-|+" +
                                           std::string(177, ' ') + kCRLF + kFF);
    EXPECT_EQ(t.keyboard.remaining(), 0u);
}

TEST(PrintLandscape, TheSecondSectionPrintsWithTheSameStripsWithoutTheSetUp) {
    PrintTestPc t("H{Enter}2{Enter}7{Enter}");
    auto chart = DrawnChart(30, {65, 5}, 1);
    chart->page.Put(1, 1, Digits(1950));
    ASSERT_TRUE(OpenOutput(t.box, *chart));
    EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::NextSection);
    const std::size_t first = t.Lpt1().size();
    chart->drawn_section = 1;
    chart->page.Clear(1);
    chart->page.Put(1, 1, Digits(150));
    EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::RunEnds);
    EXPECT_EQ(t.keyboard.remaining(), 0u);
    EXPECT_EQ(t.Lpt1().substr(first), Digits(150) + kCRLF + kFF)
        << "one page of 150 columns, no sequences";
}

}  // namespace
}  // namespace boxchart
