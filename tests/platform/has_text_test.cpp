// The tests' check for a part of a long text: its verdict, and a message
// that names the place of a near miss (or of an unwanted part) and shows the
// lines around it instead of the whole text.
#include "support/has_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kText = "line one\nline two\nAll done?\nlast\n";

TEST(HasText, APartThatStandsThereIsFoundAndItsPlaceNamed) {
    const testing::AssertionResult result = HasText(kText, "line two\nAll");
    EXPECT_TRUE(result);
    EXPECT_EQ(std::string(result.message()),
              "\"line two\\nAll\" stands at line 2, column 1:\n"
              "    1 | line one\n"
              "  > 2 | line two\n"
              "    3 | All done?\n"
              "    4 | last\n");
}

// A miss says how much of the part stands there and what comes instead, or,
// with nothing in common, shows the end of the text; control characters are
// written as escapes and a long line is cut to a window around the place.
TEST(HasText, AMissNamesThePlaceOfTheLongestBeginningOfThePart) {
    const struct {
        const char* name;
        std::string text, part, message;
    } cases[] = {
        // "line two\nAll done" (17 characters) starts at 9; the text then
        // has "?" at 26, which is line 3 (from 18), column 9.
        {"a near miss", kText, "line two\nAll done!",
         "the text (33 characters, 5 lines) does not hold \"line two\\nAll done!\";\n"
         "its first 17 of 18 characters stand there, up to line 3, column 9, where the "
         "text goes on with \"?\\nlast\\n\" instead of \"!\":\n"
         "    1 | line one\n"
         "    2 | line two\n"
         "  > 3 | All done?\n"
         "    4 | last\n"
         "    5 | \n"},
        {"nothing in common", kText, "Zebra",
         "the text (33 characters, 5 lines) does not hold \"Zebra\";\n"
         "not even its first character stands in it. The text ends:\n"
         "    3 | All done?\n"
         "    4 | last\n"
         "  > 5 | \n"},
        // "\x1b[?25" (5 of 6) starts at 3 and is followed by "h" at column 9.
        {"escapes", "a\fb\x1b[?25h\n", "\x1b[?25l",
         "the text (10 characters, 2 lines) does not hold \"\\x1B[?25l\";\n"
         "its first 5 of 6 characters stand there, up to line 1, column 9, where the text "
         "goes on with \"h\\n\" instead of \"l\":\n"
         "  > 1 | a\\fb\\x1B[?25h\n"
         "    2 | \n"},
        // The miss is at column 304 of a 303-character line: the line is
        // shown from column 245, its last 59 characters.
        {"a long line", std::string(300, 'x') + "END\n", "xxxENDS",
         "the text (304 characters, 2 lines) does not hold \"xxxENDS\";\n"
         "its first 6 of 7 characters stand there, up to line 1, column 304, where the text "
         "goes on with \"\\n\" instead of \"S\":\n"
         "  > 1 | ..." +
             std::string(56, 'x') +
             "END\n"
             "    2 | \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::AssertionResult result = HasText(c.text, c.part);
        EXPECT_FALSE(result);
        EXPECT_EQ(std::string(result.message()), c.message);
    }
}

}  // namespace
