// The LaserJet emulation: which jobs speak PCL, and its page size,
// orientation, line spacing and pitch.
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

// The first escape sequence decides: ESC & or ESC ( is PCL, anything else
// (ESC E too, the Epson's emphasized) is Epson. An Epson job prints "A"
// bold; in PCL, ESC E is a reset and "A" plain. The landscape job's sheet
// is Letter turned (792 by 612).
TEST(PrinterLanguage, TheFirstEscapeSequenceChoosesTheLanguage) {
    struct Case {
        const char* what;
        std::string bytes;
        bool bold;
        double width;
        double height;
    };
    for (const Case& c : {Case{"ESC E: Epson emphasized", kEsc + "EA", true, 612, 792},
                          Case{"ESC E after PCL: a reset", kEsc + "(10U" + kEsc + "(s3B" + kEsc + "EA", false, 612, 792},
                          Case{"ESC (s3B in PCL: bold", kEsc + "(s3BA", true, 612, 792},
                          Case{"ESC &l1O: PCL landscape", kEsc + "&l1OA", false, 792, 612},
                          Case{"ESC ( : PCL", kEsc + "(10UA", false, 612, 792},
                          Case{"text first, then ESC &", "x\r\n" + kEsc + "&l6DA", false, 612, 792},
                          Case{"ESC @ first: Epson", kEsc + "@" + kEsc + "EA", true, 612, 792}}) {
        SCOPED_TRACE(c.what);
        const auto pages = Print(c.bytes);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_DOUBLE_EQ(pages[0].width, c.width);
        EXPECT_DOUBLE_EQ(pages[0].height, c.height);
        ASSERT_FALSE(pages[0].texts.empty());
        EXPECT_EQ(pages[0].texts.back().text, "A");
        EXPECT_EQ(pages[0].texts.back().bold, c.bold);
    }
}

// In PCL a line feed does not return the carriage (in Epson it does).
TEST(PrinterLanguage, PclLineFeedKeepsTheColumn) {
    const auto pcl = Print(kEsc + "(10UAB\nC");
    ASSERT_EQ(pcl.size(), 1u);
    ASSERT_EQ(pcl[0].texts.size(), 2u);
    EXPECT_NEAR(pcl[0].texts[1].x, 32.4, 1e-9);
    EXPECT_NEAR(pcl[0].texts[1].y, 30, 1e-9);
    const auto epson = Print("AB\nC");
    ASSERT_EQ(epson[0].texts.size(), 2u);
    EXPECT_NEAR(epson[0].texts[1].x, 18, 1e-9);
}

TEST(Pcl, PageSizeAndOrientation) {
    struct Case {
        const char* what;
        platform::PaperSize paper;  // the system's
        std::string bytes;
        double width;
        double height;
    };
    for (const Case& c : {Case{"letter", kA4, kEsc + "&l2A", 612, 792},
                          Case{"legal", kLetter, kEsc + "&l3A", 612, 1008},
                          Case{"a4", kLetter, kEsc + "&l26A", kA4.width, kA4.height},
                          Case{"an unknown size keeps the paper", kA4, kEsc + "&l99A", kA4.width, kA4.height},
                          Case{"portrait", kLegal, kEsc + "&l0O", 612, 1008},
                          Case{"landscape legal", kLetter, kEsc + "&l1O" + kEsc + "&l3A", 1008, 612},
                          Case{"legal, then landscape", kLetter, kEsc + "&l3A" + kEsc + "&l1O", 1008, 612},
                          Case{"reversed landscape", kA4, kEsc + "&l3O", kA4.height, kA4.width},
                          Case{"combined", kLetter, kEsc + "&l1o3A", 1008, 612}}) {
        SCOPED_TRACE(c.what);
        const auto pages = Print(c.bytes + "A", c.paper);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(pages[0].width, c.width, 1e-9);
        EXPECT_NEAR(pages[0].height, c.height, 1e-9);
    }
}

// A new orientation or paper, or a reset, ends a sheet that has something
// on it; a form feed ends any sheet.
TEST(Pcl, SheetsEnd) {
    const auto pages = Print(kEsc + "(10UA" + kEsc + "&l1OB" + kEsc + "EC\fD\f");
    ASSERT_EQ(pages.size(), 4u);
    const std::vector<std::pair<double, const char*>> expected = {
        {612, "A"}, {792, "B"}, {612, "C"}, {612, "D"}};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(pages[i].width, expected[i].first);
        ASSERT_EQ(pages[i].texts.size(), 1u);
        EXPECT_EQ(pages[i].texts[0].text, expected[i].second);
        EXPECT_DOUBLE_EQ(pages[i].texts[0].x, 18);
        EXPECT_DOUBLE_EQ(pages[i].texts[0].y, 18);
    }
}

// The landscape chart's set-up: 8 lines per inch (9 points) and 20
// characters per inch (3.6 point cells, 6 point type); 16 per inch is 4.5
// point cells and 7.5 point type. On Letter turned (612 high) a line fits
// while 18 + 9k + 9 <= 612: k <= 65, 66 lines a sheet.
TEST(Pcl, LandscapeChartSetUp) {
    std::string bytes = kEsc + "&l1O" + kEsc + "&l8D" + kEsc + "(s20H";
    for (int i = 0; i < 67; ++i)
        bytes += "ab\r\n";
    bytes += kEsc + "(s16HZ\f";
    const auto pages = Print(bytes);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].texts.size(), 66u);
    const auto& first = pages[0].texts[0];
    EXPECT_DOUBLE_EQ(first.cell_width, 3.6);
    EXPECT_DOUBLE_EQ(first.cell_height, 9);
    EXPECT_DOUBLE_EQ(first.font_size, 6);
    EXPECT_NEAR(pages[0].texts.back().y, 18 + 9 * 65, 1e-9);
    ASSERT_EQ(pages[1].texts.size(), 2u);
    EXPECT_DOUBLE_EQ(pages[1].texts[0].y, 18);
    EXPECT_DOUBLE_EQ(pages[1].texts[1].x, 18);
    EXPECT_DOUBLE_EQ(pages[1].texts[1].y, 27);
    EXPECT_DOUBLE_EQ(pages[1].texts[1].cell_width, 4.5);
    EXPECT_DOUBLE_EQ(pages[1].texts[1].font_size, 7.5);
}

// Sequences it does not use are skipped by PCL's syntax, data-bearing ones
// with their data; tab, backspace and the cursor commands move the column.
TEST(Pcl, UnknownSequencesAndCursorMoves) {
    struct Case {
        const char* what;
        std::string bytes;
        double x;
    };
    for (const Case& c : {Case{"combined unknown", kEsc + "*c100a200B" + "A", 18},
                          Case{"raster data", kEsc + "*b3WxyzA", 18},
                          Case{"font header data", kEsc + ")s5W12345A", 18},
                          Case{"transparent data", kEsc + "&p2XQQA", 18},
                          Case{"universal exit", kEsc + "%-12345X" + "A", 18},
                          Case{"two-character command", kEsc + "9A", 18},
                          Case{"tab", "\tA", 18 + 57.6},
                          Case{"backspace", "xy\bA", 25.2},
                          Case{"column", kEsc + "&a10CA", 90},
                          Case{"relative column", "xy" + kEsc + "&a-1CA", 25.2},
                          Case{"decipoints", kEsc + "&a720HA", 90}}) {
        SCOPED_TRACE(c.what);
        const auto pages = Print(kEsc + "(10U" + c.bytes);
        ASSERT_EQ(pages.size(), 1u);
        ASSERT_FALSE(pages[0].texts.empty());
        const auto& last = pages[0].texts.back();
        EXPECT_EQ(last.text.back(), 'A');
        EXPECT_NEAR(last.x + static_cast<double>(last.text.size() - 1) * last.cell_width, c.x, 1e-9);
        std::string all;
        for (const auto& run : pages[0].texts)
            all += run.text;
        EXPECT_EQ(all.find_first_of("QZz12345"), std::string::npos) << all;
    }
}

}  // namespace
