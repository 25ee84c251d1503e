// The Epson download dialogue: its texts, the answers that start the
// download, and what reaches the standard printer: the whole character set of
// 2471 bytes, its fixed start and end, the 144 definitions in their order with
// the listed box-drawing glyphs byte for byte, no two neighbouring dots in a
// row and no byte 23 hexadecimal anywhere.
#include "options/epson_download.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "options/epson_character_set.h"
#include "options/first_run_setup.h"
#include "options/options_file.h"
#include "options/options_screens.h"
#include "platform/scripted.h"
#include "support/temp_dir.h"
#include "support/test_pc.h"

namespace options {
namespace {

using namespace std::string_literals;

// Runs the whole dialogue inside the constructor, so a test gives the key script and then only
// inspects `box`. The colours and the cleared screen come first because the dialogue draws in
// whatever colours it finds.
struct Dialogue {
    explicit Dialogue(const char* keys, bool lpt2 = false)
        : box(dir.path(), keys, lpt2), con(box.pc()) {
        con.Colour(3, 1);  // the menu's colours
        con.Clear();
        EpsonDownloadDialogue(con);
    }
    // Construction follows this order: `box` needs the path of `dir`, and `con` needs `box.pc()`.
    // Moving one of these lines would use a member before it exists.
    TempDir dir;
    platform::ScriptedPc box;
    console::Console con;
};

// Only an answer of exactly one letter, Y or y, sends the set. A leading blank, a doubled Y, a
// whole word and a bare Enter all count as no.
TEST(EpsonDownloadDialogue, AsksAndSendsOnlyForY) {
    const struct {
        const char* keys;
        bool sent;
    } cases[] = {
        {"Y{Enter}", true},    {"y{Enter}", true},   {"{Enter}", false},   {"N{Enter}", false},
        {"yes{Enter}", false}, {" Y{Enter}", false}, {"YY{Enter}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Dialogue run(c.keys);
        // Nothing may be left over: a refusal has to take its Enter too, or the key would reach
        // whatever reads the keyboard next.
        EXPECT_EQ(run.box.keyboard().remaining(), 0u);
        EXPECT_EQ(run.box.printed(1).size(), c.sent ? 2471u : 0u);
        // Sending ends with a single pause of 1, while a refusal returns without one.
        EXPECT_EQ(run.box.pauses(), c.sent ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(run.box.beeps(), 0);
    }
}

TEST(EpsonDownloadDialogue, ShowsItsTextsInTheMenuColours) {
    Dialogue run("Y{Enter}");
    EXPECT_EQ(run.box.Row(1), "");
    EXPECT_EQ(run.box.Row(2),
              " Some Epson printers, such as the FX, can not print the IBM extended graphic");
    EXPECT_EQ(run.box.Row(3),
              " character set.  This routine can program the FX so that the box lines will");
    EXPECT_EQ(run.box.screen().RowBytes(3).substr(76, 1), " ") << "its trailing blank";
    EXPECT_EQ(run.box.Row(4),
              " print properly.  (This is not needed for sideways, only for regular)");
    EXPECT_EQ(run.box.Row(5), "");
    EXPECT_EQ(run.box.Row(6), " Do you want to program the Epson printer now?  Y or N  Y");
    EXPECT_EQ(run.box.Row(7), "");
    EXPECT_EQ(run.box.Row(8), "OK");
    // The attribute holds the background in its high half and the foreground in its low half: 1 x
    // 16 + 3 = 0x13. The dialogue thus kept the colours set before it started.
    EXPECT_EQ(run.box.screen().At(2, 2).attr, 0x13) << "colour 3 on 1";
}

// Two port rules side by side: the printer test obeys the LPT setting, the download goes to port 1
// whatever LPT says. One box serves both steps, so each port's text adds up over the test.
TEST(EpsonDownloadDialogue, GoesToTheFirstPortWhileThePrinterTestFollowsLpt) {
    TempDir dir;
    OptionsFile o;
    SetDefaultOptions(o, /*colour=*/true);
    o[Setting::LPT] = 2;
    // The screens take their settings from the file on disk, so LPT 2 has to be written before
    // they run.
    dir.Write("FOPTIONS.DT4", EncodeOptionsFile(o));
    // The printer test from screen 2, the save; then "E" and Y.
    platform::ScriptedPc box(dir.path(), "{F1}T{Enter}{F1}Y{Enter}", /*lpt2_present=*/true);
    console::Console con(box.pc());
    console::EditorState editor;
    RunOptionsScreens(con, editor);
    // Port 1 has to be empty here, otherwise the comparison after the dialogue could not show that
    // its bytes came from the download alone.
    EXPECT_EQ(box.printed(1), "");
    EXPECT_EQ(box.printed(2).size(), 567u) << "the test page";
    EpsonDownloadDialogue(con);
    EXPECT_EQ(box.printed(1), std::string(EpsonCharacterSetBytes()));
    // Still a single test page, so the download added nothing to port 2.
    EXPECT_EQ(box.printed(2).size(), 567u);
    EXPECT_EQ(box.keyboard().remaining(), 0u);
}

// A port that cannot be opened is reported on row 8, where OK stands after a successful download.
// It brings one beep and a pause of 3 instead of 1.
TEST(EpsonDownloadDialogue, SaysSoWhenThePrinterCannotBeOpened) {
    TempDir dir;
    TestPc box(TestPcRecipe(dir.path()).Printer(1, "").Keys("Y{Enter}"));  // no LPT1
    console::Console con(box.pc);
    EpsonDownloadDialogue(con);
    EXPECT_EQ(box.Row(8), "LPT1: cannot be used: no printer is connected to it");
    EXPECT_EQ(box.beeps(), 1);
    EXPECT_EQ(box.pauses(), std::vector<int>{3});
}

// --- the bytes that reached the printer --------------------------------------

std::vector<std::uint8_t> Bytes(const std::string& text) {
    // A plain char may be signed, and 0x9B would then compare as -101. As `std::uint8_t` the bytes
    // compare as 0 to 255.
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// What the dialogue sent after Y.
const std::string& PrintedSet() {
    // The dialogue runs once, on the first call, and later calls share the result. The lambda
    // returns a copy of the text, because `run` and its box are gone when it ends.
    static const std::string printed = [] {
        Dialogue run("Y{Enter}");
        return run.box.printed(1);
    }();
    return printed;
}

// Definition n (0-143): its 17 bytes.
std::vector<std::uint8_t> Definition(int n) {
    // The definitions follow a start of 16 bytes. Number 143 begins at 16 + 143 x 17 = 2447 and
    // stops at 2464, where the closing 7 bytes begin. On a shorter text `substr` could throw,
    // which is why the tests assert the length first.
    return Bytes(PrintedSet().substr(16 + static_cast<std::size_t>(n) * 17, 17));
}

// The redefined codes in their order.
std::vector<int> RedefinedCodes() {
    // These 17 codes come before the run from 0x80 to 0xFE, which adds 127 and makes 144. A code's
    // place in this list is the number of its definition.
    std::vector<int> codes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x10, 0x11, 0x15,
                              0x16, 0x17, 0x19, 0x1C, 0x1D, 0x1E, 0x1F, 0x5F};
    for (int c = 0x80; c <= 0xFE; ++c)
        codes.push_back(c);
    return codes;
}

TEST(PrintedSet, HasItsLengthStartAndEnd) {
    ASSERT_EQ(PrintedSet().size(), 2471u);
    EXPECT_EQ(16u + 144u * 17u + 7u, 2471u);
    // The s suffix makes a `std::string` with its full length. As a plain C string the expected
    // text would end at its first zero byte.
    EXPECT_EQ(PrintedSet().substr(0, 16),
              "\x1B\x40"
              "\x1B\x3A\0\0\0"
              "\x1B\x25\x01\0"
              "\x1B\x36"
              "\x1B\x49\x01"s);
    EXPECT_EQ(PrintedSet().substr(2464),
              "\x1B\x49\x01"
              "\x1A\0\0\0"s);
}

// In a definition, bytes 0 to 2 are fixed, 3 and 4 both hold the code, 5 is the attribute and 6 to
// 16 are the eleven columns. First and last code are equal because each definition covers a single
// character.
TEST(PrintedSet, DefinesEachCodeOnceInOrderWithItsAttribute) {
    ASSERT_EQ(PrintedSet().size(), 2471u);
    const std::vector<int> codes = RedefinedCodes();
    ASSERT_EQ(codes.size(), 144u);
    for (int n = 0; n < 144; ++n) {
        const std::vector<std::uint8_t> d = Definition(n);
        const int code = codes[static_cast<std::size_t>(n)];
        SCOPED_TRACE(testing::Message() << "definition " << n << ", code " << std::hex << code);
        EXPECT_EQ(d[0], 0x1B);
        EXPECT_EQ(d[1], 0x26);
        EXPECT_EQ(d[2], 0x00);
        EXPECT_EQ(d[3], code) << "first code";
        EXPECT_EQ(d[4], code) << "last code";
        // These four codes have a zero high half in the attribute byte, the others have 8 there.
        const bool descender = code == 0x5F || code == 0x87 || code == 0xA6 || code == 0xA7;
        EXPECT_EQ(d[5] & 0xF0, descender ? 0x00 : 0x80);
        // The low half names the last column in use, and the columns after it must be zero. With
        // 0x87 that is column 7, so bytes 13 to 16 of the definition are checked.
        const int last_column = d[5] & 0x0F;
        EXPECT_GE(last_column, 6);
        EXPECT_LE(last_column, 11);
        for (int column = last_column + 1; column <= 11; ++column)
            EXPECT_EQ(d[static_cast<std::size_t>(5 + column)], 0) << "column " << column;
    }
}

TEST(PrintedSet, HoldsTheListedBoxGlyphsByteForByte) {
    ASSERT_EQ(PrintedSet().size(), 2471u);
    const struct {
        int code;
        std::vector<std::uint8_t> glyph;  // a, d1 ... d11
    } listed[] = {
        {0xB3, {0x87, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {0xB4, {0x87, 0x10, 0x00, 0x10, 0x00, 0x10, 0xEF, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {0xBF, {0x87, 0x10, 0x00, 0x10, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {0xC0, {0x8B, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x00, 0x00, 0x10, 0x00, 0x10}},
        {0xC2, {0x8B, 0x10, 0x00, 0x10, 0x00, 0x10, 0x0F, 0x10, 0x00, 0x10, 0x00, 0x10}},
        {0xC3, {0x8B, 0x00, 0x00, 0x00, 0x00, 0x00, 0xEF, 0x10, 0x00, 0x10, 0x00, 0x10}},
        {0xC4, {0x8B, 0x10, 0x00, 0x10, 0x00, 0x10, 0x00, 0x10, 0x00, 0x10, 0x00, 0x10}},
        {0xC5, {0x8B, 0x10, 0x00, 0x10, 0x00, 0x10, 0xEF, 0x10, 0x00, 0x10, 0x00, 0x10}},
        {0xD9, {0x87, 0x10, 0x00, 0x10, 0x00, 0x00, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {0xDA, {0x8B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x10, 0x00, 0x10}},
        {0x5F, {0x0B, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01}},
    };
    const std::vector<int> codes = RedefinedCodes();
    for (const auto& g : listed) {
        SCOPED_TRACE(testing::Message() << "code " << std::hex << g.code);
        int n = 0;
        // The search has no end test, so a code added to `listed` must also be in
        // `RedefinedCodes`. Code 0xB3, for example, is found at 17 + 0x33 = 68.
        while (codes[static_cast<std::size_t>(n)] != g.code)
            ++n;
        const std::vector<std::uint8_t> d = Definition(n);
        // Skips the five bytes before the attribute, leaving the 12 that a listed glyph holds.
        EXPECT_EQ(std::vector<std::uint8_t>(d.begin() + 5, d.end()), g.glyph);
    }
}

// The search for 0x23 covers the start, the codes, the attributes and the end as well as the dots.
TEST(PrintedSet, HasNoNeighbouringDotsAndNoByte23) {
    ASSERT_EQ(PrintedSet().size(), 2471u);
    for (std::size_t i = 0; i < PrintedSet().size(); ++i)
        EXPECT_NE(static_cast<std::uint8_t>(PrintedSet()[i]), 0x23) << "byte " << i;
    for (int n = 0; n < 144; ++n) {
        const std::vector<std::uint8_t> d = Definition(n);
        for (std::size_t column = 1; column < 11; ++column) {
            // A common bit in two adjacent columns would be two dots side by side in one row. In
            // the glyph of 0xC5, 0x10 stands next to 0xEF, and 0x10 & 0xEF is 0. The attribute
            // byte is left out, since the first pair is columns 1 and 2.
            EXPECT_EQ(d[5 + column] & d[6 + column], 0)
                << "definition " << n << ", columns " << column << " and " << column + 1;
        }
    }
}

}  // namespace
}  // namespace options
