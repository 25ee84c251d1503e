// Where the Epson emulation ends a sheet, and how wide the sheet is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/printer/printed_job.h"

namespace {

using platform::kA4;
using platform::kLegal;
using platform::kLetter;
using printer_test::Bytes;
using printer_test::kEsc;
using printer_test::Print;

std::string Lines(int count, const std::string& line = "L") {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += line + "\r\n";
    return bytes;
}

TEST(EpsonPages, FormFeedEndsTheSheet) {
    const auto pages = Print("A\fB");
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        EXPECT_DOUBLE_EQ(page.width, 612);
        EXPECT_DOUBLE_EQ(page.height, 792);
        ASSERT_EQ(page.texts.size(), 1u);
        EXPECT_DOUBLE_EQ(page.texts[0].x, 18);
        EXPECT_DOUBLE_EQ(page.texts[0].y, 18);
    }
    EXPECT_EQ(pages[0].texts[0].text, "A");
    EXPECT_EQ(pages[1].texts[0].text, "B");
}

TEST(EpsonPages, AFormFeedEjectsEvenABlankSheetButTheEndOfJobDoesNot) {
    EXPECT_EQ(Print("\f\f").size(), 2u);
    EXPECT_EQ(Print("A\f").size(), 1u);
    EXPECT_EQ(Print("").size(), 0u);
    EXPECT_EQ(Print("\r\n\r\n   \r\n").size(), 0u);
}

// At 1/6 inch the lines' tops are 18 + 12k points down; a line fits while
// its nine pins (9 points) end on the form: 18 + 12k + 9 <= length. Letter
// (792): k <= 63, 64 lines; A4 (841.89): k <= 67, 68 lines; Legal (1008):
// k <= 81, 82 lines. A form set with ESC C 22 (22 lines of 12 points, 264)
// holds k <= 19, 20 lines; ESC C 0 3 (3 inches, 216) holds k <= 15, 16.
// Seven lines of 1/8 inch (63 points) hold 18 + 12k + 9 <= 63, k <= 3:
// four lines at 1/6 inch, the last one's pins ending on the form's end.
TEST(EpsonPages, TheFormLengthCutsTheSheets) {
    struct Case {
        const char* what;
        platform::PaperSize paper;
        std::string setup;
        int lines_per_sheet;
        double height;
    };
    for (const Case& c : {Case{"letter", kLetter, "", 64, 792},
                          Case{"a4", kA4, "", 68, kA4.height},
                          Case{"legal", kLegal, "", 82, 1008},
                          Case{"22 lines", kLetter, kEsc + "C" + Bytes({22}), 20, 264},
                          Case{"3 inches", kA4, kEsc + "C" + Bytes({0, 3}), 16, 216},
                          Case{"7 eighths", kLetter, kEsc + "0" + kEsc + "C" + Bytes({7}) + kEsc + "2", 4, 63}}) {
        SCOPED_TRACE(c.what);
        // Two full sheets and one line.
        const auto pages = Print(c.setup + Lines(2 * c.lines_per_sheet + 1), c.paper);
        ASSERT_EQ(pages.size(), 3u);
        for (int p = 0; p < 3; ++p) {
            SCOPED_TRACE(p);
            const auto& page = pages[static_cast<std::size_t>(p)];
            EXPECT_DOUBLE_EQ(page.width, c.paper.width);
            EXPECT_NEAR(page.height, c.height, 1e-9);
            ASSERT_EQ(page.texts.size(), p < 2 ? static_cast<std::size_t>(c.lines_per_sheet) : 1u);
            EXPECT_DOUBLE_EQ(page.texts.front().y, 18);
            EXPECT_NEAR(page.texts.back().y, p < 2 ? 18 + 12.0 * (c.lines_per_sheet - 1) : 18, 1e-9);
        }
    }
}

// A sideways chart on continuous paper: bit-image rows 18/216 inch (6
// points) apart, the tops at 18 + 6k; a row fits while 18 + 6k + 9 <= 792,
// so k <= 127: 128 rows a sheet.
TEST(EpsonPages, BitImageRowsAreCutAtTheFormLength) {
    std::string bytes = kEsc + "3" + Bytes({18});
    for (int row = 0; row < 129; ++row)
        bytes += kEsc + "K" + Bytes({1, 0, 0xff}) + "\r\n";
    const auto pages = Print(bytes);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].dots.size(), 128u);
    EXPECT_DOUBLE_EQ(pages[0].dots.back().y, 18 + 6 * 127 + 0.5);
    ASSERT_EQ(pages[1].dots.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[1].dots[0].y, 18.5);
}

TEST(EpsonPages, ESCAtPutsTheFormLengthBack) {
    const auto pages = Print(kEsc + "C" + Bytes({22}) + kEsc + "@" + Lines(21));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0].height, 792);
}

// Condensed cells are 4.2 points: 132 of them end at 18 + 554.4 = 572.4,
// inside Letter's 612; 210 end at 18 + 882 = 900, which needs the wide
// carriage (1080). 80 pica cells end at 594, inside A4's 595.28; 81 at
// 601.2 do not.
TEST(EpsonPages, LinesWiderThanThePaperGoOnAWideSheetChosenPerSheet) {
    struct Case {
        const char* what;
        platform::PaperSize paper;
        std::string bytes;
        double width;
    };
    for (const Case& c : {Case{"132 condensed", kLetter, "\x0f" + std::string(132, 'x'), 612},
                          Case{"210 condensed", kLetter, "\x0f" + std::string(210, 'x'), 1080},
                          Case{"80 pica on A4", kA4, std::string(80, 'x'), kA4.width},
                          Case{"81 pica on A4", kA4, std::string(81, 'x'), 1080}}) {
        SCOPED_TRACE(c.what);
        const auto pages = Print(c.bytes, c.paper);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_DOUBLE_EQ(pages[0].width, c.width);
        EXPECT_DOUBLE_EQ(pages[0].height, c.paper.height);
    }
    // One wide sheet does not make the next one wide.
    const auto pages = Print("\x0f" + std::string(210, 'x') + "\f" + std::string(100, 'y'));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_DOUBLE_EQ(pages[0].width, 1080);
    EXPECT_DOUBLE_EQ(pages[1].width, 612);
}

// (1080 - 18) / 4.2 = 252.9: 252 condensed cells fit on the wide carriage;
// the rest of the line is off the paper.
TEST(EpsonPages, NothingPrintsPastTheWideCarriage) {
    const auto pages = Print("\x0f" + std::string(300, 'x') + "\r\nA");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].texts.size(), 2u);
    EXPECT_EQ(pages[0].texts[0].text, std::string(252, 'x'));
    EXPECT_EQ(pages[0].texts[1].text, "A");
}

}  // namespace
