// Characters downloaded with ESC & stay with the port: a later job prints
// them as their dots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/printer/printed_job.h"

namespace {

using platform::DownloadedGlyphs;
using printer_test::Bytes;
using printer_test::kEsc;
using printer_test::Print;

// A download in the form the programs send: reset, copy the built-in set,
// select the downloaded set, codes 128-159 and the control positions
// printable, then one ESC & NUL c c a d1 ... d11 per code, and the closing
// bytes. Here three codes: the horizontal line C4, the underline 5F (a
// descender) and the control position 01.
std::string Download() {
    std::string bytes = kEsc + "@" + kEsc + ":" + Bytes({0, 0, 0}) + kEsc + "%" + Bytes({1, 0}) +
                        kEsc + "6" + kEsc + "I" + Bytes({1});
    bytes += kEsc + "&" + Bytes({0, 0xc4, 0xc4, 0x8b, 0x10, 0, 0x10, 0, 0x10, 0, 0x10, 0, 0x10, 0, 0x10});
    bytes += kEsc + "&" + Bytes({0, 0x5f, 0x5f, 0x0b, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1});
    bytes += kEsc + "&" + Bytes({0, 0x01, 0x01, 0x87, 0, 0, 0, 0, 0, 0xff, 0, 0, 0, 0, 0});
    bytes += kEsc + "I" + Bytes({1}) + Bytes({0x1a, 0, 0, 0});
    return bytes;
}

struct Column {
    double x;
    double y;
    std::uint16_t dots;
};

void ExpectColumns(const std::vector<platform::PrintedDots>& dots, std::size_t from,
                   const std::vector<Column>& expected) {
    ASSERT_GE(dots.size(), from + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(dots[from + i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(dots[from + i].y, expected[i].y, 1e-9);
        EXPECT_EQ(dots[from + i].dots, expected[i].dots);
    }
}

TEST(EpsonDownload, ADownloadedCharacterPrintsAsItsDotsInALaterJob) {
    DownloadedGlyphs port;
    // The download prints nothing.
    EXPECT_EQ(Print(Download(), platform::kLetter, &port).size(), 0u);
    EXPECT_EQ(port.defined(), 3);

    // The chart's line "A", C4, "_", 01, "B": the letters were not
    // downloaded and print as text; the others as dots. A pica cell (7.2
    // points) holds twelve columns 0.6 apart, column k centred at
    // (k + 0.5) * 0.6 into the cell. C4's dots (0x10: the fourth pin from
    // the top, printed 0x08) are in columns 0, 2, 4, 6, 8 and 10 of the cell
    // at 25.2; the underline's (0x01, the eighth pin) in the cell at 32.4,
    // one pin lower (a descender); 01's column 5 has all eight pins in the
    // cell at 39.6.
    const auto pages = Print("A\xc4_\x01" "B", platform::kLetter, &port);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].texts.size(), 2u);
    EXPECT_EQ(pages[0].texts[0].text, "A");
    EXPECT_DOUBLE_EQ(pages[0].texts[0].x, 18);
    EXPECT_EQ(pages[0].texts[1].text, "B");
    EXPECT_NEAR(pages[0].texts[1].x, 46.8, 1e-9);
    ASSERT_EQ(pages[0].dots.size(), 13u);
    ExpectColumns(pages[0].dots, 0,
                  {{25.5, 18.5, 0x08}, {26.7, 18.5, 0x08}, {27.9, 18.5, 0x08},
                   {29.1, 18.5, 0x08}, {30.3, 18.5, 0x08}, {31.5, 18.5, 0x08}});
    ExpectColumns(pages[0].dots, 6,
                  {{32.7, 19.5, 0x80}, {33.9, 19.5, 0x80}, {35.1, 19.5, 0x80},
                   {36.3, 19.5, 0x80}, {37.5, 19.5, 0x80}, {38.7, 19.5, 0x80}});
    ExpectColumns(pages[0].dots, 12, {{39.6 + 5.5 * 0.6, 18.5, 0xff}});
}

// Condensed cells are 4.2 points, so a downloaded column is 0.35 wide.
TEST(EpsonDownload, DownloadedColumnsFollowThePitch) {
    DownloadedGlyphs port;
    (void)Print(Download(), platform::kLetter, &port);
    const auto pages = Print("\x0f\x01", platform::kLetter, &port);
    ASSERT_EQ(pages.size(), 1u);
    ExpectColumns(pages[0].dots, 0, {{18 + 5.5 * 0.35, 18.5, 0xff}});
}

TEST(EpsonDownload, TheBuiltInSetPrintsUnlessTheDownloadedOneIsSelected) {
    struct Case {
        const char* what;
        bool downloaded;
        std::string bytes;
        std::string text;  // what prints as text
        std::size_t dot_columns;
    };
    const std::vector<Case> cases = {
        {"no download on this port", false, "\xc4\x01", "\xc4", 0},
        {"downloaded and selected", true, "\xc4", "", 6},
        {"ESC % 0 selects the built-in set", true, kEsc + "%" + Bytes({0, 0}) + "\xc4", "\xc4", 0},
        {"ESC @ selects the built-in set", true, kEsc + "@\xc4\x01", "\xc4", 0},
        {"ESC I 0: the control position is a control code again", true,
         kEsc + "I" + Bytes({0}) + "\x01\xc4", "", 6},
        {"ESC : copies the built-in set over the download", true,
         kEsc + ":" + Bytes({0, 0, 0}) + "\xc4", "\xc4", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DownloadedGlyphs port;
        if (c.downloaded)
            (void)Print(Download(), platform::kLetter, &port);
        const auto pages = Print(c.bytes, platform::kLetter, &port);
        ASSERT_EQ(pages.size(), 1u);
        std::string text;
        for (const auto& run : pages[0].texts)
            text += run.text;
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(pages[0].dots.size(), c.dot_columns);
    }
}

// A download split anywhere between writes defines the same characters.
TEST(EpsonDownload, ADownloadFedByteByByteDefinesTheSame) {
    DownloadedGlyphs port;
    printer_test::RecordingSink sink;
    {
        platform::PrinterEmulation printer(platform::kLetter, port, sink);
        for (char c : Download())
            ASSERT_TRUE(printer.Feed(std::string_view(&c, 1)).ok());
        ASSERT_TRUE(printer.Finish().ok());
    }
    ASSERT_EQ(port.defined(), 3);
    const platform::DownloadedGlyph* line = port.Find(0xc4);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->descender);
    EXPECT_EQ(line->columns[0], 0x10);
    EXPECT_EQ(line->columns[1], 0x00);
    const platform::DownloadedGlyph* underline = port.Find(0x5f);
    ASSERT_NE(underline, nullptr);
    EXPECT_TRUE(underline->descender);
    EXPECT_EQ(underline->columns[10], 0x01);
    EXPECT_TRUE(port.selected());
}

}  // namespace
