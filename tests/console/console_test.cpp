// The console facade: numbers, typed lines, printing.
#include "console/console.h"

#include <gtest/gtest.h>

#include "platform/scripted.h"
#include "support/temp_dir.h"

namespace console {
namespace {

// The first place holds a minus or a blank, so positive and negative numbers line up. A fraction
// below 1 has no zero before its point: 0.5 gives " .5 " and -0.25 gives "-.25 ".
TEST(SignedNumber, BlankOrMinusThenDigitsThenOneBlank) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, " 0 "},    {12, " 12 "},   {-3, "-3 "},     {32767, " 32767 "},
        {2.5, " 2.5 "}, {0.5, " .5 "}, {-0.25, "-.25 "}, {1234567.0, " 1234567 "},
    };
    for (const Case& c : cases) EXPECT_EQ(SignedNumber(c.value), c.text) << c.value;
    EXPECT_EQ(SignedNumber(-40000L), "-40000 ");
}

TEST(ConsoleReadLine, EchoesAtTheCursorAndEndsWithEnter) {
    TempDir dir;
    platform::ScriptedPc box(dir.path(), "B:\\SW{Enter}");
    Console con(box.pc());
    con.Clear();
    con.Print("Drive? ");
    EXPECT_EQ(con.ReadLine(), "B:\\SW");
    EXPECT_EQ(box.Row(1), "Drive? B:\\SW");
    // Enter is echoed as a move to the start of the next row but is not part of the returned text.
    EXPECT_EQ(box.screen().row(), 2);
    EXPECT_EQ(box.screen().col(), 1);
}

TEST(ConsoleReadLine, BackspaceEditsIncludingAcrossARowEnd) {
    TempDir dir;
    platform::ScriptedPc box(dir.path(), "abc{Backspace}{Backspace}x{Enter}");
    Console con(box.pc());
    con.Clear();
    EXPECT_EQ(con.ReadLine(), "ax");
    EXPECT_EQ(box.Row(1), "ax");

    // The prompt fills the row to column 78: the answer wraps and is then
    // taken back over the row end.
    box.Type("1234{Backspace}{Backspace}{Backspace}9{Enter}");
    // The 77 dots leave the cursor in column 78, so 1, 2 and 3 fill the row and 4 lands on row 6.
    // Three Backspaces take back 4, 3 and 2, the first of them crossing the row end, and 9 then
    // follows the 1.
    con.Locate(5, 1);
    con.Print(std::string(77, '.'));
    EXPECT_EQ(con.ReadLine(), "19");
    EXPECT_EQ(box.Row(5), std::string(77, '.') + "19");
    EXPECT_EQ(box.Row(6), "");
}

TEST(ConsoleReadLine, BackspaceOnAnEmptyLineAndExtendedKeysDoNothing) {
    TempDir dir;
    platform::ScriptedPc box(dir.path(), "{Backspace}{F1}{Left}ok{Enter}");
    Console con(box.pc());
    con.Clear();
    con.Print(">");
    EXPECT_EQ(con.ReadLine(), "ok");
    EXPECT_EQ(box.Row(1), ">ok");
}

TEST(ConsoleReadLine, At255CharactersFurtherOnesBeep) {
    TempDir dir;
    // Two characters over the limit give one beep each and are dropped, while Enter is still
    // accepted on the full line.
    platform::ScriptedPc box(dir.path(), std::string(257, 'z') + "{Enter}");
    Console con(box.pc());
    con.Clear();
    EXPECT_EQ(con.ReadLine(), std::string(255, 'z'));
    EXPECT_EQ(box.beeps(), 2);
}

TEST(ConsolePrint, LinesScrollAndNumbersHaveTheirBlanks) {
    TempDir dir;
    platform::ScriptedPc box(dir.path());
    Console con(box.pc());
    con.Clear();
    for (int i = 1; i <= 30; ++i) {
        con.PrintNumber(static_cast<long>(i));
        con.PrintLine("people");
    }
    EXPECT_EQ(box.Row(1), " 8 people");
    EXPECT_EQ(box.Row(23), " 30 people");
    EXPECT_EQ(box.Row(24), "");
}

// Printed numbers have the sign's place, the digits and one blank, from
// the smallest long to the largest.
TEST(ConsolePrint, NumbersOfEverySizeAndSign) {
    TempDir dir;
    platform::ScriptedPc box(dir.path());
    Console con(box.pc());
    // The smallest long is written as a subtraction because its digits without the sign do not fit
    // a long. These values need a long of 64 bits.
    const struct {
        long value;
        const char* row;
    } cases[] = {
        {0, " 0 |"},
        {-1, "-1 |"},
        {32767, " 32767 |"},
        {-40000, "-40000 |"},
        {9223372036854775807L, " 9223372036854775807 |"},
        {-9223372036854775807L - 1, "-9223372036854775808 |"},
    };
    for (const auto& c : cases) {
        con.Clear();
        con.PrintNumber(c.value);
        // The bar makes the number's trailing blank visible, since Row gives a row's text without
        // the blanks at its end.
        con.Print("|");
        EXPECT_EQ(box.Row(1), c.row) << c.value;
    }
}

}  // namespace
}  // namespace console
