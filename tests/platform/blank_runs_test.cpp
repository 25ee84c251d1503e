// Trailing blanks cut from texts of every length, whatever lies where.
#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"

namespace platform {
namespace {

// One character that is not a blank at each place of a blank text, for
// lengths on both sides of every multiple of eight up to 25: the text up to
// and with that character is what is left.
TEST(TrimRight, KeepsEverythingUpToTheLastCharacterThatIsNoBlank) {
    for (std::size_t length = 1; length <= 25; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            std::string text(length, ' ');
            text[at] = 'x';
            SCOPED_TRACE("x at " + std::to_string(at) + " of " + std::to_string(length));
            EXPECT_EQ(TrimRight(text), text.substr(0, at + 1));
            // Another character before it changes nothing.
            if (at > 0) {
                text[0] = 'y';
                EXPECT_EQ(TrimRight(text).size(), at + 1);
            }
        }
    }
}

TEST(TrimRight, BlanksOnlyAndOtherWhiteBytes) {
    for (std::size_t length = 0; length <= 25; ++length) {
        EXPECT_TRUE(TrimRight(std::string(length, ' ')).empty()) << length;
    }
    // Only the space is a blank: a tab, a zero byte or a byte of 0xA0 stays.
    EXPECT_EQ(TrimRight(std::string("ab\t") + std::string(12, ' ')), "ab\t");
    EXPECT_EQ(TrimRight(std::string("a\0", 2) + std::string(9, ' ')), std::string("a\0", 2));
    EXPECT_EQ(TrimRight("\xA0" + std::string(16, ' ')), "\xA0");
    // Blanks inside stay, however many.
    EXPECT_EQ(TrimRight("a" + std::string(17, ' ') + "b" + std::string(8, ' ')),
              "a" + std::string(17, ' ') + "b");
}

}  // namespace
}  // namespace platform
