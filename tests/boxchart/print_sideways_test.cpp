// Sideways printing with bit-image graphics: the dot count, the cells of
// each page column from the bottom line up, blank columns, the line cells'
// joining columns, the two compressed passes and their spacing, the set-up
// questions, the ends of the sections, the second section, and Esc; every
// code on a full page in both widths, and neighbouring columns.
#include "boxchart/print_sideways.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "boxchart/chart_run.h"
#include "boxchart/glyph_table.h"
#include "boxchart/output_route.h"
#include "print_test_pc.h"
#include "support/has_text.h"

namespace boxchart {
namespace {

using boxchart_test::DrawnChart;
using boxchart_test::kCRLF;
using boxchart_test::kFF;
using boxchart_test::kRegularCodes;
using boxchart_test::PrintTestPc;

std::string Bytes(std::vector<int> values) {
    std::string bytes;
    for (const int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

std::string Zeros(int count) {
    return std::string(static_cast<std::size_t>(count), '\0');
}

const std::string kEsc = "\x1b";
// ESC "3" with the default Grfsp 18, and the end of a section.
const std::string kSpacing18 = kEsc + "3" + Bytes({18});
const std::string kSectionEnd = kEsc + "2\r";

// The cells of "A" and "│" as the table gives them, each with its three
// columns of spacing.
const std::string kCellA = Bytes({0, 0, 17, 17, 17, 31, 17, 17, 17, 10, 4, 0, 0, 0});
const std::string kCellBar = Bytes({8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8});

TEST(PrintSideways, SixGenerationsOfTypeOneOnTheRegularPrinter) {
    // L = 57 lines: D = 14 x 57 = 798 = 3 x 256 + 30. Column 1 holds "A" on
    // the bottom line and "│" on the top line; columns 2 to 30 are blank.
    PrintTestPc t("S{Enter}1{Enter}");
    auto chart = DrawnChart(30, {1}, 57, /*deepest=*/6);
    chart->page.Put(57, 1, 'A');
    chart->page.Put(1, 1, static_cast<char>(179));
    ASSERT_TRUE(OpenOutput(t.box, *chart));
    EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::RunEnds);

    std::string column1 = kEsc + "L" + Bytes({30, 3}) + kCellA;
    for (int n = 56; n >= 2; --n)
        column1 += Zeros(14);
    column1 += kCellBar + kSpacing18 + kCRLF;
    std::string expected = kRegularCodes + kSpacing18 + column1;
    for (int c = 2; c <= 30; ++c)
        expected += kCRLF;
    expected += kSectionEnd + kFF;
    EXPECT_EQ(t.Lpt1(), expected);
    EXPECT_EQ(column1.size(), 4u + 798u + 3u + 2u);
    EXPECT_EQ(t.keyboard.remaining(), 0u);
    EXPECT_TRUE(t.Shown("Printing.      Push Esc to cancel printing"));
    EXPECT_TRUE(HasText(t.screen.Text(), " 30 of 30"));
}

TEST(PrintSideways, LineCellsRepeatTheirLastColumnSoThatLinesJoin) {
    // One page line: D = 14, sent as 14 and 0.
    const struct {
        int code;
        std::vector<int> cell;
    } cases[] = {
        {196, {0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0}},   {179, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}},
        {192, {0, 0, 0, 0, 0, 15, 8, 8, 8, 8, 8}},    {195, {8, 8, 8, 8, 8, 15, 8, 8, 8, 8, 8}},
        {194, {8, 8, 8, 8, 8, 255, 0, 0, 0, 0, 0}},   {218, {8, 8, 8, 8, 8, 15, 0, 0, 0, 0, 0}},
        {191, {8, 8, 8, 8, 8, 248, 0, 0, 0, 0, 0}},   {217, {0, 0, 0, 0, 0, 248, 8, 8, 8, 8, 8}},
        {197, {8, 8, 8, 8, 8, 255, 8, 8, 8, 8, 8}},   {180, {8, 8, 8, 8, 8, 248, 8, 8, 8, 8, 8}},
        {193, {0, 0, 0, 0, 0, 255, 8, 8, 8, 8, 8}},
    };
    const SidewaysChoices regular{true, 1, kShortLetters};
    for (const auto& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        PageImage page;
        page.Clear(1);
        page.Put(1, 1, static_cast<char>(c.code));
        const int last = c.cell.back();
        EXPECT_EQ(SidewaysColumnBytes(page, 1, regular, 18, "\r\n"),
                  kEsc + "L" + Bytes({14, 0}) + Bytes(c.cell) + Bytes({last, last, last}) +
                      kSpacing18 + "\r\n");
    }
}

TEST(PrintSideways, TextCellsAreFollowedByZerosAndCodesBeyondTheTableAreBlank) {
    // Two lines, "!" below and a double line (code 205, no cell) above.
    PageImage page;
    page.Clear(2);
    page.Put(2, 1, '!');
    page.Put(1, 1, static_cast<char>(205));
    const SidewaysChoices regular{true, 1, kShortLetters};
    EXPECT_EQ(SidewaysColumnBytes(page, 1, regular, 18, "\n"),
              kEsc + "L" + Bytes({28, 0}) + Bytes({0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 4}) + Zeros(3) +
                  Zeros(14) + kSpacing18 + "\n");
}

TEST(PrintSideways, CompressedWidthPrintsTwoPassesOfFourPins) {
    // "A" on line 2, "│" on line 1. The odd pins (7, 5, 3, 1) go to the
    // first pass, the even ones (6, 4, 2, 0) to the second, each moved to
    // bits 7 to 4:
    //   A 17 = bits 4, 0     -> first 0,  second 64 + 16 = 80
    //     31 = bits 4 to 0   -> first 32 + 16 = 48, second 64 + 32 + 16 = 112
    //     10 = bits 3, 1     -> first 48, second 0
    //      4 = bit 2         -> first 0,  second 32
    //   │  8 = bit 3         -> first 32, second 0
    const std::string first_pass = Bytes({0, 0, 0, 0, 0, 48, 0, 0, 0, 48, 0}) + Zeros(3) +
                                   Bytes({32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32}) +
                                   Bytes({32, 32, 32});
    const std::string second_pass =
        Bytes({0, 0, 80, 80, 80, 112, 80, 80, 80, 0, 32}) + Zeros(3) + Zeros(11) + Zeros(3);
    PageImage page;
    page.Clear(2);
    page.Put(2, 1, 'A');
    page.Put(1, 1, static_cast<char>(179));
    const struct {
        int grfsp;
        int after;
    } cases[] = {{18, 9}, {24, 15}, {9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("Grfsp " + std::to_string(c.grfsp));
        const SidewaysChoices compressed{true, 2, kTallLetters};
        EXPECT_EQ(SidewaysColumnBytes(page, 1, compressed, c.grfsp, "\r\n"),
                  kEsc + "K" + Bytes({28, 0}) + first_pass + kEsc + "3" + Bytes({1}) + "\r\n" +
                      kEsc + "K" + Bytes({28, 0}) + second_pass + kEsc + "3" + Bytes({c.after}) +
                      "\r\n");
    }
}

// The 11 bytes of the cell that prints `code` and the 3 that follow it, by
// the table's rule: codes 32 to 168 are cells 0 to 136, the eleven line
// characters cells 137 to 147 (followed by their last byte), any other code
// the blank cell.
std::string ExpectedCharacter(int code) {
    int index = code >= 32 && code <= 168 ? code - 32 : 0;
    bool line_cell = false;
    for (std::size_t k = 0; k < kLineCellCodes.size(); ++k) {
        if (kLineCellCodes[k] == code) {
            index = kFirstLineCell + static_cast<int>(k);
            line_cell = true;
        }
    }
    const GlyphCell& cell = GlyphTable[static_cast<std::size_t>(index)];
    std::string bytes(cell.begin(), cell.end());
    bytes.append(3, line_cell ? static_cast<char>(cell.back()) : '\0');
    return bytes;
}

// The dot byte whose odd pins (7, 5, 3, 1) are bits 7 to 4 of `first` and
// whose even pins (6, 4, 2, 0) are bits 7 to 4 of `second`.
std::uint8_t JoinedPins(std::uint8_t first, std::uint8_t second) {
    std::uint8_t dots = 0;
    for (int k = 0; k < 4; ++k) {
        dots |= static_cast<std::uint8_t>(((first >> (7 - k)) & 1) << (7 - 2 * k));
        dots |= static_cast<std::uint8_t>(((second >> (7 - k)) & 1) << (6 - 2 * k));
    }
    return dots;
}

TEST(PrintSideways, EveryCodeOnAFullPageInBothWidths) {
    // 59 lines; columns 1 to 5 hold the codes 0 to 255 and then 0 to 38
    // again, from line 1 down: line n of column k holds 59 (k - 1) + n - 1.
    // D = 14 x 59 = 826 = 3 x 256 + 58.
    PageImage page;
    page.Clear(59);
    auto code_at = [](int n, int k) { return (59 * (k - 1) + n - 1) % 256; };
    for (int k = 1; k <= 5; ++k)
        for (int n = 1; n <= 59; ++n)
            page.Put(n, k, static_cast<char>(code_at(n, k)));
    const SidewaysChoices regular{true, 1, kShortLetters};
    const SidewaysChoices compressed{true, 2, kShortLetters};
    const std::string command = kEsc + "L" + Bytes({58, 3});
    const std::size_t D = 826;
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("column " + std::to_string(k));
        std::string cells;
        for (int n = 59; n >= 1; --n)
            cells += ExpectedCharacter(code_at(n, k));
        ASSERT_EQ(cells.size(), D);
        EXPECT_EQ(SidewaysColumnBytes(page, k, regular, 18, "\r\n"),
                  command + cells + kSpacing18 + "\r\n");

        // Compressed: the same frame around two passes of D bytes, which
        // use the upper four pins only and join up to the cells.
        const std::string both = SidewaysColumnBytes(page, k, compressed, 18, "\r\n");
        const std::string between = kEsc + "3" + Bytes({1}) + "\r\n" + command;
        const std::string after = kEsc + "3" + Bytes({9}) + "\r\n";
        ASSERT_EQ(both.size(), command.size() + D + between.size() + D + after.size());
        EXPECT_EQ(both.substr(0, command.size()), command);
        EXPECT_EQ(both.substr(command.size() + D, between.size()), between);
        EXPECT_EQ(both.substr(both.size() - after.size()), after);
        const std::string first = both.substr(command.size(), D);
        const std::string second = both.substr(command.size() + D + between.size(), D);
        std::string joined;
        for (std::size_t i = 0; i < D; ++i) {
            const auto f = static_cast<std::uint8_t>(first[i]);
            const auto s = static_cast<std::uint8_t>(second[i]);
            EXPECT_EQ(f & 0x0F, 0) << "first pass, byte " << i;
            EXPECT_EQ(s & 0x0F, 0) << "second pass, byte " << i;
            joined += static_cast<char>(JoinedPins(f, s));
        }
        EXPECT_EQ(joined, cells);
    }
}

TEST(PrintSideways, NeighbouringColumnsArePrintedEachOnItsOwn) {
    // Two lines of width 30: "A" and "│" in column 1 below a blank, "│" in
    // column 2 on both lines, column 3 blank, "A" on top in column 4.
    PrintTestPc t("S{Enter}1{Enter}");
    auto chart = DrawnChart(30, {1}, 2, /*deepest=*/6);
    chart->page.Put(2, 1, 'A');
    chart->page.Put(1, 2, static_cast<char>(179));
    chart->page.Put(2, 2, static_cast<char>(179));
    chart->page.Put(1, 4, 'A');
    ASSERT_TRUE(OpenOutput(t.box, *chart));
    EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::RunEnds);

    const std::string command = kEsc + "L" + Bytes({28, 0});
    std::string expected = kRegularCodes + kSpacing18;
    expected += command + kCellA + Zeros(14) + kSpacing18 + kCRLF;
    expected += command + kCellBar + kCellBar + kSpacing18 + kCRLF;
    expected += kCRLF;
    expected += command + Zeros(14) + kCellA + kSpacing18 + kCRLF;
    for (int c = 5; c <= 30; ++c)
        expected += kCRLF;
    expected += kSectionEnd + kFF;
    EXPECT_EQ(t.Lpt1(), expected);
}

TEST(PrintSideways, TheSetUpQuestions) {
    const struct {
        const char* name;
        int deepest;
        const char* keys;
        int width_choice;
        char letter;
        int prompts;
    } cases[] = {
        {"4 generations: short letters without asking", 4, "S{Enter}1{Enter}", 1, 'L', 2},
        {"compressed", 6, "S{Enter}2{Enter}", 2, 'L', 2},
        {"other width answers are regular", 5, "s{Enter}3{Enter}", 1, 'L', 2},
        {"empty width answer is regular", 5, "S{Enter}{Enter}", 1, 'L', 2},
        {"3 generations, tall", 3, "S{Enter}1{Enter}1{Enter}", 1, 'K', 3},
        {"3 generations, short", 3, "S{Enter}2{Enter}2{Enter}", 2, 'L', 3},
        {"2 generations, empty answer", 2, "S{Enter}1{Enter}{Enter}", 1, 'L', 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintTestPc t(c.keys);
        auto chart = DrawnChart(30, {1}, 7, c.deepest);
        chart->page.Put(1, 1, 'x');
        ASSERT_TRUE(OpenOutput(t.box, *chart));
        (void)OutputSection(t.box, *chart);
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        EXPECT_EQ(chart->output.sideways.width_choice, c.width_choice);
        EXPECT_EQ(chart->output.sideways.letter_command, c.letter);
        ASSERT_EQ(static_cast<int>(t.keyboard.Prompts().size()), c.prompts);
        EXPECT_EQ(t.keyboard.Prompts()[1],
                  " 2 = compressed width (half the paper, twice the time)");
        const std::string width_screen = t.keyboard.AnswerScreens()[1];
        // "One moment . . ." stands where the width question is then
        // printed from column 1.
        EXPECT_TRUE(
            HasText(width_screen, "  Sideways\n\n 1 = regular width letters\n 2 = compressed"));
        if (c.prompts == 3) {
            EXPECT_EQ(t.keyboard.Prompts()[2], " 1 = tall letters   2 = short letters");
        }
        // The bit-image command of the one non-blank column.
        const std::string printed = t.Lpt1();
        EXPECT_NE(printed.find(kEsc + c.letter + Bytes({98, 0})), std::string::npos);
    }
}

TEST(PrintSideways, EachSectionEndsWithEscTwoAndOneFormFeedFollowsTheLast) {
    // 65 + 5 positions of width 30. The second section is printed with the
    // choices of the first, without asking; each section starts with its
    // line spacing and ends with ESC "2" and CR.
    PrintTestPc t("S{Enter}1{Enter}");
    auto chart = DrawnChart(30, {65, 5}, 1, /*deepest=*/6);
    chart->page.Put(1, 1950, 'A');
    ASSERT_TRUE(OpenOutput(t.box, *chart));
    EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::NextSection);
    chart->drawn_section = 1;
    chart->page.Clear(1);
    chart->page.Put(1, 2, 'A');
    EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::RunEnds);
    EXPECT_EQ(t.keyboard.remaining(), 0u);

    const std::string column_a = kEsc + "L" + Bytes({14, 0}) + kCellA + kSpacing18 + kCRLF;
    std::string first = kSpacing18;
    for (int c = 1; c < 1950; ++c)
        first += kCRLF;
    first += column_a + kSectionEnd;
    std::string second = kSpacing18 + kCRLF + column_a;
    for (int c = 3; c <= 150; ++c)
        second += kCRLF;
    second += kSectionEnd;
    EXPECT_EQ(t.Lpt1(), kRegularCodes + first + second + kFF);
}

TEST(PrintSideways, EscBeforeAColumnCancelsOtherKeysAreDropped) {
    const struct {
        const char* name;
        const char* key;
        bool cancelled;
    } cases[] = {{"Esc", "{~Esc}", true}, {"another key", "{~x}", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Columns 1 and 2 are blank, column 3 is the first one printed: the
        // waiting key is read there.
        PrintTestPc t(std::string("S{Enter}1{Enter}") + c.key);
        auto chart = DrawnChart(30, {1}, 1, /*deepest=*/6);
        chart->page.Put(1, 3, 'A');
        ASSERT_TRUE(OpenOutput(t.box, *chart));
        EXPECT_EQ(OutputSection(t.box, *chart), SectionOutcome::RunEnds);
        EXPECT_EQ(t.keyboard.remaining(), 0u);
        const std::string start = kRegularCodes + kSpacing18 + kCRLF + kCRLF;
        if (c.cancelled) {
            EXPECT_EQ(t.Lpt1(), start + kCRLF + "- PRINTOUT INTERRUPTED -" + kCRLF + kFF);
        } else {
            std::string rest = kEsc + "L" + Bytes({14, 0}) + kCellA + kSpacing18 + kCRLF;
            for (int col = 4; col <= 30; ++col)
                rest += kCRLF;
            EXPECT_EQ(t.Lpt1(), start + rest + kSectionEnd + kFF);
        }
    }
}

}  // namespace
}  // namespace boxchart
