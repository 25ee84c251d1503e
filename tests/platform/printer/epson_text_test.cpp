// Where the Epson emulation puts text: pitch, double width, emphasis, line
// spacing and the carriage's moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/printer/printed_job.h"

namespace {

using printer_test::Bytes;
using printer_test::kEsc;
using printer_test::Print;

struct Run {
    double x;
    double y;
    double cell_width;
    double cell_height;
    bool bold;
    std::string text;
};

struct Case {
    const char* what;
    std::string bytes;
    std::vector<Run> runs;
};

// Pica cells are 7.2 points (10 per inch), elite 6 (12), condensed 4.2
// (17.14); text starts at 18 points (a quarter inch) from the left and the
// first line's top 18 points below the top; the line spacing starts at 12
// points (1/6 inch).
TEST(EpsonText, RunsArePlacedByPitchStyleAndCarriage) {
    const std::vector<Case> cases = {
        {"pica", "AB", {{18, 18, 7.2, 12, false, "AB"}}},
        {"elite", kEsc + "MAB", {{18, 18, 6.0, 12, false, "AB"}}},
        {"elite off", kEsc + "MA" + kEsc + "PB",
         {{18, 18, 6.0, 12, false, "A"}, {24, 18, 7.2, 12, false, "B"}}},
        {"condensed and back", "\x0f" "AB\x12" "C",
         {{18, 18, 4.2, 12, false, "AB"}, {26.4, 18, 7.2, 12, false, "C"}}},
        {"ESC SI condenses", kEsc + "\x0f" "A", {{18, 18, 4.2, 12, false, "A"}}},
        {"condensed elite", kEsc + "M\x0f" "A", {{18, 18, 3.6, 12, false, "A"}}},
        {"double width", kEsc + "W\x01" "A" + kEsc + "W" + Bytes({0}) + "B",
         {{18, 18, 14.4, 12, false, "A"}, {32.4, 18, 7.2, 12, false, "B"}}},
        {"double width by digit", kEsc + "W1A", {{18, 18, 14.4, 12, false, "A"}}},
        {"double width condensed", "\x0f" + kEsc + "W1A", {{18, 18, 8.4, 12, false, "A"}}},
        {"SO lasts one line", "\x0e" "A\r\nB",
         {{18, 18, 14.4, 12, false, "A"}, {18, 30, 7.2, 12, false, "B"}}},
        {"DC4 ends SO", "\x0e" "A\x14" "B",
         {{18, 18, 14.4, 12, false, "A"}, {32.4, 18, 7.2, 12, false, "B"}}},
        {"emphasized", kEsc + "EA" + kEsc + "FB",
         {{18, 18, 7.2, 12, true, "A"}, {25.2, 18, 7.2, 12, false, "B"}}},
        {"double strike", kEsc + "GA" + kEsc + "HB",
         {{18, 18, 7.2, 12, true, "A"}, {25.2, 18, 7.2, 12, false, "B"}}},
        {"master select: elite and double width", kEsc + "!" + Bytes({0x21}) + "A",
         {{18, 18, 12.0, 12, false, "A"}}},
        {"master select: emphasized", kEsc + "!" + Bytes({0x08}) + "A",
         {{18, 18, 7.2, 12, true, "A"}}},
        {"ESC @ resets pitch and style", kEsc + "M" + kEsc + "E" + kEsc + "@A",
         {{18, 18, 7.2, 12, false, "A"}}},
        // Each line feed moves down by the spacing in force and returns the
        // carriage: 18 + 12 = 30, + 9 (1/8 inch) = 39, + 7 (7/72) = 46,
        // + 36/3 (36/216) = 58, + 24 (24/72) = 82.
        {"line spacings",
         "A\n" + kEsc + "0B\n" + kEsc + "1C\n" + kEsc + "3" + Bytes({36}) + "D\n" + kEsc + "A" +
             Bytes({24}) + "E\n" + kEsc + "2F",
         {{18, 18, 7.2, 12, false, "A"},
          {18, 30, 7.2, 9, false, "B"},
          {18, 39, 7.2, 7, false, "C"},
          {18, 46, 7.2, 12, false, "D"},
          {18, 58, 7.2, 24, false, "E"},
          {18, 82, 7.2, 12, false, "F"}}},
        {"line feed returns the carriage", "AB\nC",
         {{18, 18, 7.2, 12, false, "AB"}, {18, 30, 7.2, 12, false, "C"}}},
        {"vertical tab without stops feeds a line", "AB\vC",
         {{18, 18, 7.2, 12, false, "AB"}, {18, 30, 7.2, 12, false, "C"}}},
        {"carriage return prints over", "ABC\rD",
         {{18, 18, 7.2, 12, false, "ABC"}, {18, 18, 7.2, 12, false, "D"}}},
        {"backspace", "AB\bC",
         {{18, 18, 7.2, 12, false, "AB"}, {25.2, 18, 7.2, 12, false, "C"}}},
        {"backspace stops at the margin", "\b\bA", {{18, 18, 7.2, 12, false, "A"}}},
        {"ESC J feeds without a return", "AB" + kEsc + "J" + Bytes({54}) + "C",
         {{18, 18, 7.2, 12, false, "AB"}, {32.4, 36, 7.2, 12, false, "C"}}},
        // Tab stops every 8 cells of the pitch in force.
        {"tab", "A\tB", {{18, 18, 7.2, 12, false, "A"}, {75.6, 18, 7.2, 12, false, "B"}}},
        {"tab from a stop", "ABCDEFGH\tI",
         {{18, 18, 7.2, 12, false, "ABCDEFGH"}, {133.2, 18, 7.2, 12, false, "I"}}},
        {"elite tab", kEsc + "MA\tB",
         {{18, 18, 6.0, 12, false, "A"}, {66, 18, 6.0, 12, false, "B"}}},
        {"tab stops set", kEsc + "D" + Bytes({3, 20, 0}) + "\tA\tB\tC",
         {{39.6, 18, 7.2, 12, false, "A"}, {162, 18, 7.2, 12, false, "BC"}}},
        // Blanks before the text make no run; blanks inside it belong to it.
        {"blanks", "  A B", {{32.4, 18, 7.2, 12, false, "A B"}}},
        {"code page 437 bytes", "\xc4\xb3\x01", {{18, 18, 7.2, 12, false, "\xc4\xb3"}}},
        {"NULs and stray controls print nothing", Bytes({'A', 0, 7, 0x11, 0x13, 0x18, 0x7f, 'B'}),
         {{18, 18, 7.2, 12, false, "AB"}}},
        // Unknown commands and commands without an effect here are skipped
        // with their parameters.
        {"skipped commands",
         kEsc + "4" + kEsc + "-" + Bytes({1}) + kEsc + "$" + Bytes({0, 0}) + kEsc + "x" +
             Bytes({1}) + kEsc + "?" + Bytes({'K', 1}) + kEsc + "yA",
         {{18, 18, 7.2, 12, false, "A"}}},
        {"absolute position", kEsc + "$" + Bytes({120, 0}) + "A",
         {{162, 18, 7.2, 12, false, "A"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pages = Print(c.bytes);
        ASSERT_EQ(pages.size(), 1u);
        const auto& texts = pages[0].texts;
        ASSERT_EQ(texts.size(), c.runs.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(texts[i].x, c.runs[i].x, 1e-6);
            EXPECT_NEAR(texts[i].y, c.runs[i].y, 1e-6);
            EXPECT_NEAR(texts[i].cell_width, c.runs[i].cell_width, 1e-6);
            EXPECT_NEAR(texts[i].cell_height, c.runs[i].cell_height, 1e-6);
            EXPECT_EQ(texts[i].bold, c.runs[i].bold);
            EXPECT_EQ(texts[i].text, c.runs[i].text);
            EXPECT_DOUBLE_EQ(texts[i].font_size, 12);
        }
        EXPECT_TRUE(pages[0].dots.empty());
    }
}

// The printer test page's backspace line: a blank and the text, 69
// backspaces, the text again, which prints exactly over the first one (the
// leading blank is an empty cell, so both runs start in the second cell).
TEST(EpsonText, PrinterTestBackspaceLinePrintsOverItself) {
    const std::string text = "If this prints in 2 different places, your printer can NOT backspace.";
    ASSERT_EQ(text.size(), 69u);
    const auto pages = Print(" " + text + std::string(69, '\b') + text + "\r\n");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].texts.size(), 2u);
    for (const auto& run : pages[0].texts) {
        EXPECT_EQ(run.text, text);
        EXPECT_NEAR(run.x, 25.2, 1e-6);
        EXPECT_NEAR(run.y, 18, 1e-6);
    }
}

}  // namespace
