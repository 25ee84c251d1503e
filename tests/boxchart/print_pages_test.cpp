// Printing by pages and as long lines: the print dialogue, the printer codes
// before the chart, strips of the three page sizes, the form feeds, the
// pause between pages, plain characters, the line ends of option CR&LF, the
// second section, and the disk routes "A" and "B".
#include "boxchart/print_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "boxchart/chart_run.h"
#include "boxchart/output_route.h"
#include "print_test_pc.h"
#include "support/has_text.h"

namespace boxchart {
namespace {

using boxchart_test::Chars;
using boxchart_test::DrawnChart;
using boxchart_test::kCompressCodes;
using boxchart_test::kCRLF;
using boxchart_test::kFF;
using boxchart_test::kRegularCodes;
using boxchart_test::PrintTestPc;

// 30 copies of each letter from `first` to `last`: the text of positions
// "a" = 1, "b" = 2 ... of a chart of box width 30.
std::string Boxes(char first, char last) {
    // Position n covers columns 30 * (n - 1) + 1 to 30 * n, so Boxes('c', 'd') is columns 61 to
    // 120, the second strip of 60. A `first` after `last` gives an empty text.
    std::string text;
    for (char c = first; c <= last; ++c)
        text += std::string(30, c);
    return text;
}

// Eight positions of width 30 (W = 240) on two page lines: the positions'
// letters, and a horizontal line all across.
std::unique_ptr<ChartState> EightBoxChart() {
    // At W = 240 the chart divides evenly into strips of 60 and 120 but not of 210, which gives
    // both full last pages and a part-filled one.
    auto chart = DrawnChart(30, {8}, 2);
    chart->page.Put(1, 1, Boxes('a', 'h'));
    chart->page.Put(2, 1, Chars(240, 196));
    return chart;
}

// Opens the output and prints every section, as the chart run does.
SectionOutcome PrintAll(PrintTestPc& t, ChartState& chart) {
    // The output is opened once for the whole run, before any section. A failure is only recorded
    // here, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(OpenOutput(t.box, chart));
    SectionOutcome outcome = SectionOutcome::RunEnds;
    for (int index = 0; index < static_cast<int>(chart.sections.size()); ++index) {
        // OutputSection learns from drawn_section which section the page holds. The page itself is
        // not redrawn in this loop, so a test that needs other text in its second section makes
        // the two calls itself.
        chart.drawn_section = index;
        outcome = OutputSection(t.box, chart);
        // RunEnds comes after the last section, but also earlier when the user quits in the
        // dialogue; no further section may then be sent.
        if (outcome == SectionOutcome::RunEnds)
            break;
    }
    return outcome;
}

// One page of the eight-box chart from its two lines.
std::string Page(const std::string& line1, int width) {
    // `line1` must already be `width` characters long, as it is not padded here. The second line
    // is the part of the horizontal line that falls into the same strip.
    return line1 + kCRLF + Chars(width, 196) + kCRLF + kFF;
}

TEST(PrintByPages, StripsOfTheThreeSizesAfterThePrinterCodes) {
    // 240 columns make four strips of 60, two boxes each.
    const std::string normal_pages = Page(Boxes('a', 'b'), 60) + Page(Boxes('c', 'd'), 60) +
                                     Page(Boxes('e', 'f'), 60) + Page(Boxes('g', 'h'), 60);
    // The same 240 columns make two strips of 120, four boxes each.
    const std::string compressed_pages = Page(Boxes('a', 'd'), 120) + Page(Boxes('e', 'h'), 120);
    // The second wide page runs on past the chart: 30 columns of "h", then
    // blanks to the strip width.
    const std::string wide_pages =
        Page(Boxes('a', 'g'), 210) + std::string(30, 'h') + std::string(180, ' ') + kCRLF +
        std::string(30, static_cast<char>(196)) + std::string(180, ' ') + kCRLF + kFF;
    // An empty or unknown size answer prints as "N". "C" and "W" send the same codes and differ
    // only in the strip width, 120 against 210.
    const struct {
        const char* size;
        std::string bytes;
    } cases[] = {
        {"N", kRegularCodes + normal_pages},
        {"", kRegularCodes + normal_pages},
        {"x", kRegularCodes + normal_pages},
        {"C", kRegularCodes + kCompressCodes + compressed_pages},
        {"c", kRegularCodes + kCompressCodes + compressed_pages},
        {"W", kRegularCodes + kCompressCodes + wide_pages},
        {"w", kRegularCodes + kCompressCodes + wide_pages},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("size answer \"") + c.size + "\"");
        // The answers come in the order of the dialogue: route, graphic characters, size. An
        // answer too many would stay in the keyboard and fail the check of remaining() below.
        PrintTestPc t(std::string("R{Enter}Y{Enter}") + c.size + "{Enter}");
        auto chart = EightBoxChart();
        EXPECT_EQ(PrintAll(t, *chart), SectionOutcome::RunEnds);
        EXPECT_EQ(t.Lpt1(), c.bytes);
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_EQ(t.display.beeps(), 0);
    }
}

TEST(PrintByPages, TheRegularDialogueOnTheScreen) {
    // Two empty answers take the regular route and graphic characters; "W" then asks for the wide
    // carriage. The screens are those at the moment of each answer, so index 0, 1 and 2 are the
    // three questions in turn.
    PrintTestPc t("{Enter}{Enter}W{Enter}");
    auto chart = EightBoxChart();
    (void)PrintAll(t, *chart);
    ASSERT_EQ(t.keyboard.AnswerScreens().size(), 3u);
    // The screen is cleared, then one empty line: the question on row 2.
    EXPECT_EQ(boxchart_test::RowOf(t.keyboard.AnswerScreens()[0], 1), "");
    EXPECT_EQ(boxchart_test::RowOf(t.keyboard.AnswerScreens()[0], 2),
              "  (R)egular print or (S)ideways or (H)P Deskjet/Laser landscape or (Q)uit")
        << t.keyboard.AnswerScreens()[0];
    // The frame samples of a box 30 wide, from row 8.
    const std::string samples =
        "  ┌─────────────┴─────────────┐\n"
        "  │                           │    IBM graphic lines\n"
        "  │                           │\n"
        "  └───────────────────────────┘\n"
        "\n"
        "  +-------------+-------------+\n"
        "  |                           |    Non-graphic\n"
        "  |                           |\n"
        "  +---------------------------+\n"
        "  Can your printer make graphic lines with IBM graphic characters?  Y or n";
    // Compared as one block of lines, so the order of the samples, the empty line between them and
    // the question right below them are checked together.
    EXPECT_TRUE(HasText(t.keyboard.AnswerScreens()[1], samples));
    EXPECT_NE(
        t.keyboard.AnswerScreens()[2].find("  (N)ormal size or (C)ompressed or (W)ide carriage "
                                           "compressed"),
        std::string::npos);
    EXPECT_FALSE(HasText(t.keyboard.AnswerScreens()[2], "IBM graphic lines"))
        << "rows 1 to 18 are blanked after the answer";
    EXPECT_TRUE(t.Shown("Wide carriage printer - compress print"));
    EXPECT_TRUE(t.Shown("-printing-"));
    EXPECT_TRUE(t.Shown("Push Esc to cancel printing"));
}

TEST(PrintByPages, QuitEndsTheRunWithoutOutput) {
    for (const char* quit : {"Q", "q"}) {
        PrintTestPc t(std::string(quit) + "{Enter}");
        auto chart = EightBoxChart();
        EXPECT_EQ(PrintAll(t, *chart), SectionOutcome::RunEnds);
        // Not even the printer codes may go out, so they must wait until the route has been
        // answered.
        EXPECT_EQ(t.Lpt1(), "");
    }
}

TEST(PrintByPages, ThirtyThreeNormalPagesForAFullSection) {
    // 65 positions of width 30: W = 1950, the whole page line. Column c
    // holds the last digit of c, so every strip can be placed.
    auto chart = DrawnChart(30, {65}, 3);
    std::string digits;
    for (int c = 1; c <= 1950; ++c)
        digits += static_cast<char>('0' + c % 10);
    for (int n = 1; n <= 3; ++n)
        chart->page.Put(n, 1, digits);
    PrintTestPc t("R{Enter}{Enter}N{Enter}");
    (void)PrintAll(t, *chart);

    std::string printed = t.Lpt1();
    // The codes are checked and cut off first, so that a difference below lies in the pages alone.
    ASSERT_EQ(printed.substr(0, 7), kRegularCodes);
    printed.erase(0, 7);
    std::string expected;
    // Page 33 starts at column 60 * 32 + 1 = 1921 and has 30 columns left. It is not padded to 60,
    // because the page line itself ends at 1950; a strip that passes only the end of a narrower
    // chart is filled with blanks.
    for (int page = 1; page <= 33; ++page) {
        const int s = 60 * (page - 1) + 1;
        const std::string strip = page < 33 ? digits.substr(s - 1, 60) : digits.substr(1920, 30);
        expected += strip + kCRLF + strip + kCRLF + strip + kCRLF + kFF;
    }
    EXPECT_EQ(printed.size(), expected.size());
    EXPECT_EQ(printed, expected) << "32 pages of 60 columns and a last one of 30";
}

// The eight-box chart gives four normal pages. With Pause 1 a complete chart stops three times,
// between pages; one with more to load also stops after the fourth, as another grid may follow.
TEST(PrintByPages, PauseBetweenPagesOnThePrinter) {
    const struct {
        const char* name;
        bool loading_complete;
        OutputMode mode;
        int pause;
        int prompts;
    } cases[] = {
        {"Pause 1, complete chart: after every page but the last", true, OutputMode::Printer, 1, 3},
        {"Pause 1, full grid: after the last page too", false, OutputMode::Printer, 1, 4},
        {"Pause 0: never", true, OutputMode::Printer, 0, 0},
        {"Pause 1 on disk as pages: never", true, OutputMode::DiskPages, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The disk route asks for the file name and the graphic characters before the print
        // dialogue, which then leaves out its own graphic question. The printer route asks route,
        // graphic and size.
        std::string keys = c.mode == OutputMode::DiskPages ? "{Enter}Y{Enter}R{Enter}N{Enter}"
                                                      : "R{Enter}Y{Enter}N{Enter}";
        // One Enter for each expected pause: a missing pause leaves a key over, which the check of
        // remaining() finds.
        for (int i = 0; i < c.prompts; ++i)
            keys += "{Enter}";
        PrintTestPc t(keys);
        t.box.output.Choose(c.mode);
        t.SetOption(options::Setting::Pause, c.pause);
        auto chart = EightBoxChart();
        chart->loading_complete = c.loading_complete;
        (void)PrintAll(t, *chart);
        EXPECT_EQ(t.TimesPrompted("Load next page and push <enter>"), c.prompts);
        // Each pause prompt has a line of its own, apart from the Esc hint.
        for (const std::string& row : t.keyboard.Prompts()) {
            if (row.find("Load next page") != std::string::npos)
                EXPECT_EQ(row, "Load next page and push <enter>");
        }
        if (c.mode == OutputMode::Printer)
            EXPECT_TRUE(t.Shown("Push Esc to cancel printing"));
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        const std::string printed =
            c.mode == OutputMode::Printer ? t.Lpt1() : t.dir.Read("CHART.TXT");
        // The form feeds do not depend on the pause: one ends each of the four pages in every
        // case.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 4);
    }
}

// \xc4 becomes '-', \xb3 becomes '|' and the other nine line characters become '+'. \xe1 stays
// although it is above 127 too, so the conversion goes by character and not by range. The answer
// must be the single letter: "no" counts as yes.
TEST(PrintByPages, PlainCharactersWhenTheAnswerIsNo) {
    const std::string lines = "\xc4\xb3\xc0\xc3\xc2\xda\xbf\xd9\xc5\xb4\xc1 Ab\xe1";
    const struct {
        const char* answer;
        std::string printed;
    } cases[] = {
        {"N", "-|+++++++++ Ab\xe1"},
        {"n", "-|+++++++++ Ab\xe1"},
        {"Y", lines},
        {"", lines},
        {"no", lines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("graphic answer \"") + c.answer + "\"");
        PrintTestPc t(std::string("R{Enter}") + c.answer + "{Enter}C{Enter}");
        auto chart = DrawnChart(30, {1}, 1);
        chart->page.Put(1, 1, lines);
        (void)PrintAll(t, *chart);
        // The 15 characters are followed by 105 blanks to fill the compressed strip of 120.
        const std::string page = c.printed + std::string(120 - c.printed.size(), ' ');
        EXPECT_EQ(t.Lpt1(), kRegularCodes + kCompressCodes + page + kCRLF + kFF);
    }
}

// Settings 0 to 3 choose CR LF, LF CR, CR alone and LF alone; a value outside them, such as 7,
// prints as 0 does. The form feed after the page is the same for all.
TEST(PrintByPages, LineEndsOfOptionCrLf) {
    const struct {
        int cr_lf;
        std::string line_end;
    } cases[] = {{0, "\r\n"}, {1, "\n\r"}, {2, "\r"}, {3, "\n"}, {7, "\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("CR&LF " + std::to_string(c.cr_lf));
        PrintTestPc t("R{Enter}{Enter}C{Enter}");
        t.SetOption(options::Setting::CRLF, c.cr_lf);
        // Four boxes are exactly one compressed strip, so each page line ends once and nothing but
        // the line end differs between the cases.
        auto chart = DrawnChart(30, {4}, 2);
        chart->page.Put(1, 1, Boxes('a', 'd'));
        chart->page.Put(2, 1, Boxes('e', 'h'));
        (void)PrintAll(t, *chart);
        EXPECT_EQ(t.Lpt1(), kRegularCodes + kCompressCodes + Boxes('a', 'd') + c.line_end +
                                Boxes('e', 'h') + c.line_end + kFF);
    }
}

// Three answers are typed for two sections, so a question before the second one would find no key
// waiting.
TEST(PrintByPages, TheSecondSectionTakesTheSameRouteWithoutAsking) {
    // 65 + 5 positions of width 30: the second section is 150 columns.
    PrintTestPc t("R{Enter}{Enter}C{Enter}");
    auto chart = DrawnChart(30, {65, 5}, 1);
    chart->page.Put(1, 1, std::string(1950, 'x'));
    ASSERT_TRUE(OpenOutput(t.box, *chart));
    EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::NextSection);
    // Stands in for the chart run's drawing of the next section. The line is cleared first because
    // the new text covers 150 columns only, and the x's of the first section would otherwise
    // remain behind it.
    chart->drawn_section = 1;
    chart->page.Clear(1);
    chart->page.Put(1, 1, Boxes('a', 'e'));
    EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::RunEnds);
    EXPECT_EQ(t.keyboard.remaining(), 0u);
    EXPECT_TRUE(t.Shown("-Printing-"));

    std::string first;
    // Strips start at 1, 121 and so on to 1921, 17 in all. The last would end at 2040, past the
    // page line, so it holds 1950 - 1921 + 1 = 30 columns without padding.
    for (int s = 1; s <= 1950; s += 120)
        first += std::string(static_cast<std::size_t>(s + 119 <= 1950 ? 120 : 1950 - s + 1), 'x') +
                 kCRLF + kFF;
    // The 150 columns make one full strip of 120 and one of 30, filled up with 90 blanks since the
    // page line goes on beyond the chart.
    const std::string second =
        Boxes('a', 'd') + kCRLF + kFF + Boxes('e', 'e') + std::string(90, ' ') + kCRLF + kFF;
    EXPECT_EQ(t.Lpt1(), kRegularCodes + kCompressCodes + first + second)
        << "no printer codes before the second section";
}

TEST(DiskOutput, PagesAskTheGraphicQuestionFirstAndWriteTheCodesIntoTheFile) {
    // The file name (kept), the graphic question, then the print dialogue.
    PrintTestPc t("{Enter}n{Enter}R{Enter}N{Enter}");
    t.box.output.Choose(OutputMode::DiskPages);
    auto chart = DrawnChart(30, {2}, 2);
    chart->page.Put(1, 1, Boxes('a', 'b'));
    chart->page.Put(2, 1, Chars(60, 196));
    (void)PrintAll(t, *chart);
    EXPECT_EQ(t.dir.Read("CHART.TXT"),
              kRegularCodes + Boxes('a', 'b') + kCRLF + std::string(60, '-') + kCRLF + kFF);
    // Four answers: file name, graphic question, route and size. Index 1 is therefore the disk's
    // graphic question and index 3 the size question, where the printer's one would still be seen
    // had it been asked.
    ASSERT_EQ(t.keyboard.AnswerScreens().size(), 4u);
    EXPECT_EQ(boxchart_test::RowOf(t.keyboard.AnswerScreens()[1], 2),
              " Output with IBM graphic lines?  Y or n");
    EXPECT_EQ(boxchart_test::RowOf(t.keyboard.AnswerScreens()[1], 8),
              "  ┌─────────────┴─────────────┐");
    EXPECT_FALSE(HasText(t.keyboard.AnswerScreens()[3], "Can your printer"))
        << "the printer's graphic question is not asked again";
    EXPECT_EQ(t.Lpt1(), "");
}

// Two answers are enough here, file name and graphic characters. With Pause 1 the 90 columns are
// cut into strips of 60, the second padded with 30 blanks, and form feeds appear, yet still no
// printer codes and no prompt to load a page.
TEST(DiskOutput, LongLinesWithoutDialogueCodesOrFormFeeds) {
    const struct {
        const char* name;
        int pause;
        std::string bytes;
    } cases[] = {
        {"Pause 0: each line as its first W characters", 0,
         Boxes('a', 'c') + kCRLF + std::string(90, '-') + kCRLF},
        {"Pause 1: pages of the normal width instead", 1,
         Boxes('a', 'b') + kCRLF + std::string(60, '-') + kCRLF + kFF + Boxes('c', 'c') +
             std::string(30, ' ') + kCRLF + std::string(30, '-') + std::string(30, ' ') + kCRLF +
             kFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintTestPc t("{Enter}N{Enter}");
        t.box.output.Choose(OutputMode::DiskLines);
        t.SetOption(options::Setting::Pause, c.pause);
        auto chart = DrawnChart(30, {3}, 2);
        chart->output.print_route = PrintRoute::Regular;  // "B" has its route from the start
        chart->page.Put(1, 1, Boxes('a', 'c'));
        chart->page.Put(2, 1, Chars(90, 196));
        (void)PrintAll(t, *chart);
        EXPECT_EQ(t.dir.Read("CHART.TXT"), c.bytes);
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_TRUE(t.Shown("-Printing-"));
    }
}

// Both runs share one PC and one file, but each has a new chart, so the output is opened and its
// questions are asked again. The second run must keep the text from before as well as the first
// run's line.
TEST(DiskOutput, EachRunIsAddedAfterWhatTheFileHolds) {
    PrintTestPc t;
    t.dir.Write("CHART.TXT", "old chart\r\n");
    t.box.output.Choose(OutputMode::DiskLines);
    for (const char* letters : {"ab", "cd"}) {
        // The first Enter keeps the proposed file name, so both runs write to CHART.TXT; the
        // second takes the default for the graphic characters.
        t.Type("{Enter}{Enter}");
        auto chart = DrawnChart(30, {2}, 1);
        chart->output.print_route = PrintRoute::Regular;
        chart->page.Put(1, 1, Boxes(letters[0], letters[1]));
        (void)PrintAll(t, *chart);
    }
    EXPECT_EQ(t.dir.Read("CHART.TXT"),
              "old chart\r\n" + Boxes('a', 'b') + kCRLF + Boxes('c', 'd') + kCRLF);
}

}  // namespace
}  // namespace boxchart
