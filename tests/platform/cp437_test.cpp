// Code page 437 and Unicode.
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Cp437, KnownGlyphs) {
    struct Case {
        std::uint8_t byte;
        char32_t glyph;
    } cases[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x1F, U'\u25BC'}, {'A', U'A'},
        {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0xB3, U'\u2502'}, {0xC4, U'\u2500'},
        {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << int(c.byte);
}

TEST(Cp437, EveryGlyphMapsBackToItsByte) {
    for (int byte = 1; byte < 256; ++byte) {
        auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
        ASSERT_TRUE(back.has_value()) << byte;
        EXPECT_EQ(*back, byte);
    }
}

TEST(Cp437, Utf8BothWays) {
    EXPECT_EQ(Cp437ToUtf8("\xDA\xC4\xBF"), "\u250C\u2500\u2510");
    EXPECT_EQ(Utf8ToCp437("caf\u00E9 \u2502"), "caf\x82 \xB3");
    EXPECT_EQ(Utf8ToCp437("\u4E2D"), "?");     // not in the code page
    EXPECT_EQ(Utf8ToCp437("a\xC3"), "a?");     // cut character
    EXPECT_EQ(Utf8ToCp437("\xA9z"), "?z");     // stray continuation byte
    EXPECT_EQ(Utf8ToCp437("\xE2\x82z"), "?z");  // cut character inside the text
    EXPECT_EQ(Utf8ToCp437("\xC0\xAF"), "??");  // an overlong "/" is no character
}

}  // namespace
}  // namespace platform
