// Epson bit images: each column's dots at its density's place across the
// line and at the line spacing's place down the sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/printer/printed_job.h"

namespace {

using printer_test::Bytes;
using printer_test::kEsc;
using printer_test::Print;

// Two columns, then a letter: at d dots per inch a column is 72/d points
// wide, column j is centred (j + 0.5) columns after the margin (18), and
// the letter starts two columns after it. The column byte's bit 7 is the
// top pin, the printed dots' bit 0 the top dot: 0x80 prints 0x01, 0x03
// prints 0xC0.
TEST(EpsonBitImage, ColumnsSitAtTheirDensity) {
    struct Case {
        const char* what;
        std::string command;  // up to the column count
        double step;          // points per column
    };
    const std::vector<Case> cases = {
        {"ESC K, 60 per inch", kEsc + "K", 1.2},
        {"ESC L, 120 per inch", kEsc + "L", 0.6},
        {"ESC Y, 120 per inch", kEsc + "Y", 0.6},
        {"ESC Z, 240 per inch", kEsc + "Z", 0.3},
        {"mode 0, 60", kEsc + "*" + Bytes({0}), 1.2},
        {"mode 1, 120", kEsc + "*" + Bytes({1}), 0.6},
        {"mode 2, 120", kEsc + "*" + Bytes({2}), 0.6},
        {"mode 3, 240", kEsc + "*" + Bytes({3}), 0.3},
        {"mode 4, 80", kEsc + "*" + Bytes({4}), 0.9},
        {"mode 5, 72", kEsc + "*" + Bytes({5}), 1.0},
        {"mode 6, 90", kEsc + "*" + Bytes({6}), 0.8},
        {"ESC K given mode 1", kEsc + "?" + Bytes({'K', 1}) + kEsc + "K", 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pages = Print(c.command + Bytes({2, 0, 0x80, 0x03}) + "A");
        ASSERT_EQ(pages.size(), 1u);
        const auto& dots = pages[0].dots;
        ASSERT_EQ(dots.size(), 2u);
        EXPECT_NEAR(dots[0].x, 18 + 0.5 * c.step, 1e-9);
        EXPECT_NEAR(dots[1].x, 18 + 1.5 * c.step, 1e-9);
        EXPECT_EQ(dots[0].dots, 0x01);
        EXPECT_EQ(dots[1].dots, 0xC0);
        for (const auto& column : dots) {
            EXPECT_DOUBLE_EQ(column.y, 18.5);  // the top pin half a point below the line's top
            EXPECT_DOUBLE_EQ(column.pitch, 1.0);
            EXPECT_DOUBLE_EQ(column.diameter, 1.0);
        }
        ASSERT_EQ(pages[0].texts.size(), 1u);
        EXPECT_NEAR(pages[0].texts[0].x, 18 + 2 * c.step, 1e-9);
    }
}

// Rows of one column each, ended by CR LF: ESC 3 18 moves 18/216 inch (6
// points), ESC 3 24 8 points, ESC A 12 12 points; the compressed sideways
// passes move 1/216 (1/3 point), then 9/216 (3 points).
TEST(EpsonBitImage, RowsAdvanceByTheLineSpacingInForce) {
    const std::string row = kEsc + "K" + Bytes({1, 0, 0x80}) + "\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<double> tops;  // of the top pins' centres
    };
    const std::vector<Case> cases = {
        {"18/216", kEsc + "3" + Bytes({18}) + row + row + row, {18.5, 24.5, 30.5}},
        {"24/216", kEsc + "3" + Bytes({24}) + row + row, {18.5, 26.5}},
        {"12/72", kEsc + "A" + Bytes({12}) + row + row, {18.5, 30.5}},
        {"two passes", kEsc + "3" + Bytes({1}) + row + kEsc + "3" + Bytes({9}) + row + row,
         {18.5, 18.5 + 1.0 / 3, 18.5 + 1.0 / 3 + 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pages = Print(c.bytes);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_EQ(pages[0].dots.size(), c.tops.size());
        for (std::size_t i = 0; i < c.tops.size(); ++i) {
            EXPECT_NEAR(pages[0].dots[i].y, c.tops[i], 1e-9);
            EXPECT_DOUBLE_EQ(pages[0].dots[i].x, 18.6);
        }
    }
}

// An empty column is skipped but keeps its place: the dot after it is in
// the second column (18 + 1.2 + 0.6).
TEST(EpsonBitImage, EmptyColumnsKeepTheirPlace) {
    const auto pages = Print(kEsc + "K" + Bytes({3, 0, 0, 0x10, 0}));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].dots.size(), 1u);
    EXPECT_NEAR(pages[0].dots[0].x, 19.8, 1e-9);
    EXPECT_EQ(pages[0].dots[0].dots, 0x08);
}

// 1000 columns at 60 per inch would reach 18 + 1200 points; the wide
// carriage ends at 1080, so (1080 - 18) / 1.2 = 885 columns print, the rest
// is read and dropped, and the letter after the image is off the paper too.
// The image's bytes are all read: the next line prints as text.
TEST(EpsonBitImage, ColumnsPastTheCarriageAreDropped) {
    const auto pages =
        Print(kEsc + "K" + Bytes({0xe8, 0x03}) + std::string(1000, '\xff') + "A\r\nB");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].dots.size(), 885u);
    EXPECT_DOUBLE_EQ(pages[0].width, 1080);
    ASSERT_EQ(pages[0].texts.size(), 1u);
    EXPECT_EQ(pages[0].texts[0].text, "B");
    EXPECT_DOUBLE_EQ(pages[0].texts[0].y, 30);
}

// Other printers' image modes (here 7, and 24-pin mode 33 at three bytes a
// column) and the 9-pin ESC ^ (two bytes a column) are read and dropped.
TEST(EpsonBitImage, OtherImageModesAreSkippedByTheirLength) {
    const auto pages = Print(kEsc + "*" + Bytes({7, 2, 0}) + "ab" + kEsc + "*" +
                             Bytes({33, 1, 0}) + "cde" + kEsc + "^" + Bytes({0, 1, 0}) + "fg" + "A");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].dots.empty());
    ASSERT_EQ(pages[0].texts.size(), 1u);
    EXPECT_EQ(pages[0].texts[0].text, "A");
    EXPECT_DOUBLE_EQ(pages[0].texts[0].x, 18);
}

// The sideways chart's "A" (tall letters, ESC K): eleven columns from the
// glyph table, three blank, one print line. Column k is centred at
// 18 + (k + 0.5) * 1.2; the byte 17 (bits 4 and 0) lights pins 3 and 7 from
// the top, printed dots 0x88; 31 pins 3 to 7, 0xF8; 10 pins 4 and 6, 0x50;
// 4 pin 5, 0x20.
TEST(EpsonBitImage, TheSidewaysLetterA) {
    const auto pages =
        Print(kEsc + "3" + Bytes({18}) + kEsc + "K" +
              Bytes({14, 0, 0, 0, 17, 17, 17, 31, 17, 17, 17, 10, 4, 0, 0, 0}) + "\r\n");
    ASSERT_EQ(pages.size(), 1u);
    struct Column {
        int k;
        std::uint16_t dots;
    };
    const std::vector<Column> expected = {{2, 0x88}, {3, 0x88}, {4, 0x88}, {5, 0xF8}, {6, 0x88},
                                          {7, 0x88}, {8, 0x88}, {9, 0x50}, {10, 0x20}};
    ASSERT_EQ(pages[0].dots.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pages[0].dots[i].x, 18 + (expected[i].k + 0.5) * 1.2, 1e-9);
        EXPECT_EQ(pages[0].dots[i].dots, expected[i].dots);
    }
}

}  // namespace
