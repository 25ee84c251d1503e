// The Epson download as the virtual printer takes it: a chart printed
// afterwards on the same port prints the downloaded box lines as dots.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "options/epson_character_set.h"
#include "platform/printer/downloaded_glyphs.h"
#include "platform/printer/page_sink.h"
#include "platform/printer/paper.h"
#include "platform/printer/printer_emulation.h"

namespace {

class Sheets : public platform::PageSink {
public:
    platform::Status Page(platform::PrintedPage page) override {
        pages.push_back(std::move(page));
        return platform::Status::Ok();
    }
    std::vector<platform::PrintedPage> pages;
};

std::vector<platform::PrintedPage> PrintOn(platform::DownloadedGlyphs& port,
                                           std::string_view bytes) {
    Sheets sheets;
    platform::PrinterEmulation printer(platform::kLetter, port, sheets);
    EXPECT_TRUE(printer.Feed(bytes).ok());
    EXPECT_TRUE(printer.Finish().ok());
    return std::move(sheets.pages);
}

TEST(EpsonDownloadPrinted, TheDownloadDefinesItsCharactersAndPrintsNothing) {
    platform::DownloadedGlyphs port;
    EXPECT_TRUE(PrintOn(port, options::EpsonCharacterSetBytes()).empty());
    // 01-06, 10, 11, 15-17, 19, 1C-1F, 5F and 80-FE: 17 + 127.
    EXPECT_EQ(port.defined(), 144);
    EXPECT_TRUE(port.selected());
    EXPECT_TRUE(port.control_codes_printable());
    EXPECT_EQ(port.Find('A'), nullptr);
    EXPECT_EQ(port.Find(0xff), nullptr);
    // The vertical line: 87, then 00 00 00 00 00 FF 00 00 00 00 00.
    const platform::DownloadedGlyph* line = port.Find(0xb3);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->descender);
    const std::array<std::uint8_t, 11> vertical = {0, 0, 0, 0, 0, 0xff, 0, 0, 0, 0, 0};
    EXPECT_EQ(line->columns, vertical);
    // The underline is a descender: 0B.
    ASSERT_NE(port.Find(0x5f), nullptr);
    EXPECT_TRUE(port.Find(0x5f)->descender);
}

// "A" was not downloaded and prints as text; the vertical line B3 after it
// prints its one column of eight dots in column 6 of the second pica cell:
// 25.2 + 5.5 * 0.6 = 28.5 points from the sheet's edge.
TEST(EpsonDownloadPrinted, AChartLineAfterTheDownloadPrintsTheBoxLinesAsDots) {
    platform::DownloadedGlyphs port;
    (void)PrintOn(port, options::EpsonCharacterSetBytes());
    const auto pages = PrintOn(port, "A\xb3\r\n");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].texts.size(), 1u);
    EXPECT_EQ(pages[0].texts[0].text, "A");
    ASSERT_EQ(pages[0].dots.size(), 1u);
    EXPECT_NEAR(pages[0].dots[0].x, 28.5, 1e-9);
    EXPECT_EQ(pages[0].dots[0].dots, 0xff);
}

}  // namespace
