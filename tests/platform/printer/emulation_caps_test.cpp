// No byte stream takes the virtual printer past its caps, and where the
// writes split the stream does not matter.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/printer/emulation_limits.h"
#include "tests/platform/printer/printed_job.h"

namespace {

using platform::DownloadedGlyphs;
using platform::PrinterEmulation;
using printer_test::Bytes;
using printer_test::kEsc;
using printer_test::RecordingSink;

TEST(EmulationCaps, AtMostAThousandSheetsAJob) {
    DownloadedGlyphs port;
    RecordingSink sink;
    PrinterEmulation printer(platform::kLetter, port, sink);
    // Blank sheets count too: 1500 form feeds end 1500 sheets and the "A" starts one more, which
    // Finish ends. Of these 1501, 1000 reach the sink and 501 are counted as dropped. Going over a
    // cap is no error, so Feed still succeeds.
    ASSERT_TRUE(printer.Feed(std::string(1500, '\f') + "A").ok());
    ASSERT_TRUE(printer.Finish().ok());
    EXPECT_EQ(sink.pages.size(), 1000u);
    EXPECT_EQ(printer.pages(), 1000);
    EXPECT_EQ(printer.dropped().pages, 501);
}

// "A" and a backspace, again and again: each "A" is a run of its own.
TEST(EmulationCaps, TextRunsPerSheet) {
    DownloadedGlyphs port;
    RecordingSink sink;
    PrinterEmulation printer(platform::kLetter, port, sink);
    std::string bytes;
    for (int i = 0; i < 100005; ++i)
        bytes += "A\b";
    ASSERT_TRUE(printer.Feed(bytes).ok());
    ASSERT_TRUE(printer.Finish().ok());
    ASSERT_EQ(sink.pages.size(), 1u);
    EXPECT_EQ(sink.pages[0].texts.size(), 100000u);
    // Each run here holds one character, so the five runs over the cap show up as five dropped
    // characters.
    EXPECT_EQ(printer.dropped().characters, 5);
}

// With no line spacing every line prints on the first: 3500 lines of 290
// characters are 1,015,000 characters, 15,000 over the cap.
TEST(EmulationCaps, CharactersPerSheet) {
    DownloadedGlyphs port;
    RecordingSink sink;
    PrinterEmulation printer(platform::kLetter, port, sink);
    // The zero goes through Bytes because a string literal would end at it. The narrow type lets
    // 290 characters fit on a line; at ten to the inch they would need 29 inches, and text off the
    // paper leaves no run, which would upset the sum.
    std::string bytes = kEsc + "3" + Bytes({0}) + kEsc + "M\x0f";
    for (int i = 0; i < 3500; ++i)
        bytes += std::string(290, 'x') + "\r\n";
    ASSERT_TRUE(printer.Feed(bytes).ok());
    ASSERT_TRUE(printer.Finish().ok());
    ASSERT_EQ(sink.pages.size(), 1u);
    // The cap is on characters, not runs, so the lengths of the runs are added up.
    std::size_t characters = 0;
    for (const auto& run : sink.pages[0].texts)
        characters += run.text.size();
    EXPECT_EQ(characters, platform::kMaxCharactersPerPage);
    EXPECT_EQ(printer.dropped().characters, 15000);
}

// 501 images of 1000 columns printed over each other: 1000 over the cap.
TEST(EmulationCaps, DotColumnsPerSheet) {
    DownloadedGlyphs port;
    RecordingSink sink;
    PrinterEmulation printer(platform::kLetter, port, sink);
    // The count comes low byte first: 0xe8 + 3 * 256 = 1000. At 240 columns per inch that is 300
    // points, well inside the carriage, so none is lost at the edge. The data byte must not be
    // zero, as empty columns are not stored. The lone "\r" returns to the margin without moving
    // down, which keeps all 501 images on one sheet.
    std::string line = kEsc + "Z" + Bytes({0xe8, 0x03}) + std::string(1000, '\x55') + "\r";
    std::string bytes;
    for (int i = 0; i < 501; ++i)
        bytes += line;
    ASSERT_TRUE(printer.Feed(bytes).ok());
    ASSERT_TRUE(printer.Finish().ok());
    ASSERT_EQ(sink.pages.size(), 1u);
    EXPECT_EQ(sink.pages[0].dots.size(), platform::kMaxDotColumnsPerPage);
    EXPECT_EQ(printer.dropped().dot_columns, 1000);
}

// What a sheet comes to, for comparing two runs.
std::string Describe(const std::vector<platform::PrintedPage>& pages) {
    std::string text;
    for (const auto& page : pages) {
        text += "page " + std::to_string(page.width) + "x" + std::to_string(page.height) + "\n";
        for (const auto& run : page.texts)
            text += std::to_string(run.x) + "," + std::to_string(run.y) + "," +
                    std::to_string(run.cell_width) + (run.bold ? "b " : " ") + run.text + "\n";
        for (const auto& dots : page.dots)
            text += std::to_string(dots.x) + "," + std::to_string(dots.y) + ":" +
                    std::to_string(dots.dots) + "\n";
    }
    return text;
}

// Bytes from a fixed generator, with escapes and the printers' command
// letters more often than chance would give them.
std::string Garbage(std::uint32_t seed, std::size_t size) {
    const std::string favoured = "\x1b\x1b\x1b\r\n\f\b\t\x0e\x0f&(*KLYZ3ACW%:I@s0123456789lOHDAa";
    std::string bytes;
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat after a few steps, so they are shifted out.
        const std::uint32_t r = state >> 8;
        // One byte in four comes from the favoured list, where ESC stands three times to come up
        // more often. The index starts at bit 2, because the two bits below it are zero whenever
        // this branch is taken.
        bytes += (r & 3) == 0 ? favoured[(r >> 2) % favoured.size()] : static_cast<char>(r >> 4);
    }
    return bytes;
}

TEST(EmulationCaps, GarbageStaysWithinTheCapsWhereverTheWritesSplit) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        const std::string bytes = Garbage(seed, 200000);
        // The glyph store and the sink stand outside the inner block, so they can be compared
        // after the printer is gone.
        DownloadedGlyphs port_whole;
        RecordingSink whole;
        {
            PrinterEmulation printer(platform::kLetter, port_whole, whole);
            ASSERT_TRUE(printer.Feed(bytes).ok());
            ASSERT_TRUE(printer.Finish().ok());
            EXPECT_LE(printer.pages(), platform::kMaxPagesPerJob);
        }
        for (const auto& page : whole.pages) {
            EXPECT_LE(page.texts.size(), platform::kMaxTextRunsPerPage);
            EXPECT_LE(page.dots.size(), platform::kMaxDotColumnsPerPage);
            EXPECT_GT(page.width, 0);
            EXPECT_GT(page.height, 0);
            // A sheet may come out wider than the letter paper asked for, but not wider than the
            // wide carriage.
            EXPECT_LE(page.width, platform::kWideCarriage.width);
        }
        DownloadedGlyphs port_pieces;
        RecordingSink pieces;
        {
            PrinterEmulation printer(platform::kLetter, port_pieces, pieces);
            std::size_t at = 0;
            std::uint32_t state = seed;
            while (at < bytes.size()) {
                state = state * 22695477u + 1u;
                // Pieces are 0 to 6 bytes long, so empty writes and escapes cut in mid-command
                // both occur. A zero length leaves the position alone, but the state still moves
                // on, so the loop gets past it. The minimum ends the last piece at the end of the
                // bytes.
                const std::size_t length = std::min<std::size_t>((state >> 16) % 7, bytes.size() - at);
                ASSERT_TRUE(printer.Feed(std::string_view(bytes).substr(at, length)).ok());
                at += length;
            }
            ASSERT_TRUE(printer.Finish().ok());
        }
        EXPECT_EQ(Describe(pieces.pages), Describe(whole.pages));
        // Glyph definitions travel in the same stream, so what it leaves in the store must match
        // as well as the sheets.
        EXPECT_EQ(port_pieces.defined(), port_whole.defined());
    }
}

// Takes the first sheet and refuses each later one with DiskFull. The counter goes up before the
// check, so refused sheets are counted too.
class FailingSink : public platform::PageSink {
public:
    platform::Status Page(platform::PrintedPage) override {
        ++pages;
        if (pages < 2)
            return platform::Status::Ok();
        return platform::Error{platform::Fault::DiskFull, "full"};
    }
    int pages = 0;
};

TEST(EmulationCaps, ASinkFailureStopsTheJob) {
    DownloadedGlyphs port;
    FailingSink sink;
    PrinterEmulation printer(platform::kLetter, port, sink);
    // Four sheets in one write: the second is refused, and Feed hands back the sink's own fault.
    const platform::Status fed = printer.Feed(kEsc + "@A\fB\fC\fD\f");
    EXPECT_FALSE(fed.ok());
    EXPECT_EQ(fed.fault(), platform::Fault::DiskFull);
    EXPECT_FALSE(printer.Feed("E\f").ok());
    EXPECT_FALSE(printer.Finish().ok());
    // Two calls in all, one taken and one refused. The sheets for C and D, the later Feed and
    // Finish never reach the sink, as the failure sticks.
    EXPECT_EQ(sink.pages, 2);
}

TEST(EmulationCaps, BytesAfterTheEndOfTheJobAreIgnored) {
    DownloadedGlyphs port;
    RecordingSink sink;
    PrinterEmulation printer(platform::kLetter, port, sink);
    ASSERT_TRUE(printer.Feed("A").ok());
    ASSERT_TRUE(printer.Finish().ok());
    // After Finish a write still reports success but prints nothing, and a second Finish adds no
    // sheet.
    ASSERT_TRUE(printer.Feed("B\f").ok());
    ASSERT_TRUE(printer.Finish().ok());
    ASSERT_EQ(sink.pages.size(), 1u);
    EXPECT_EQ(sink.pages[0].texts[0].text, "A");
}

}  // namespace
