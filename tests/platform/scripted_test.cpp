// The scripted PC: keys handed over at reads, typed-ahead keys seen by polls
// and pauses, the virtual clock, Caps Lock.
#include "platform/scripted.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace platform {
namespace {

TEST(ScriptedPc, KeysAreHandedOverOnlyWhenTheProgramReadsThem) {
    TempDir dir;
    ScriptedPc box(dir.path(), "ab");
    EXPECT_FALSE(box.pc().KeyWaiting());  // a person types after the prompt
    EXPECT_EQ(box.pc().ReadKey(), Key::Char('a'));
    EXPECT_FALSE(box.pc().KeyWaiting());
    EXPECT_EQ(box.pc().ReadKey(), Key::Char('b'));
    // A read past the end of the script throws instead of waiting, so a program that asks for more
    // keys than expected ends its test rather than hanging it.
    EXPECT_THROW(box.pc().ReadKey(), InputEnded);
}

// The ~ marks a key as typed ahead: it shows up in polls as soon as the keys before it have been
// read, while the unmarked x and y show up only when read.
TEST(ScriptedPc, TypedAheadKeysAreSeenByPollsAndEndPausesEarly) {
    TempDir dir;
    ScriptedPc box(dir.path(), "x{~Esc}y");
    box.pc().Pause(3);  // nothing typed ahead yet: the pause runs out
    EXPECT_EQ(box.pc().ReadKey(), Key::Char('x'));
    EXPECT_TRUE(box.pc().KeyWaiting());
    box.pc().Pause(5);  // ended by the waiting Esc, which stays waiting
    EXPECT_TRUE(box.pc().KeyWaiting());
    EXPECT_EQ(box.pc().ReadKey(), Key::Char(kEsc));
    EXPECT_FALSE(box.pc().KeyWaiting());
    // The lengths asked for are recorded, not the time spent: the pause cut short by Esc still
    // counts as 5.
    EXPECT_EQ(box.pauses(), (std::vector<int>{3, 5}));
    EXPECT_EQ(box.clock().pauses_ended_by_key(), 1);
    EXPECT_EQ(box.pc().ReadKey(), Key::Char('y'));
}

TEST(ScriptedPc, CapsLockSwapsTheCaseOfAsciiLettersOnly) {
    TempDir dir;
    ScriptedPc box(dir.path(), "aZ1\u00E9{F1}");  // e acute is 130 in the code page
    // Set after the script was handed over, so the swap has to happen when a key is read. The bit
    // is added with an or, which leaves the other keyboard flags as they were.
    box.bios().keyboard_flags |= Bios::kCapsLockBit;
    EXPECT_EQ(box.pc().ReadKey(), Key::Char('A'));
    EXPECT_EQ(box.pc().ReadKey(), Key::Char('z'));
    EXPECT_EQ(box.pc().ReadKey(), Key::Char('1'));
    // The code page has a capital for this letter too, so getting 0x82 back unchanged shows that
    // the swap stops at ASCII.
    EXPECT_EQ(box.pc().ReadKey(), Key::Char(0x82));
    EXPECT_EQ(box.pc().ReadKey(), Key::Extended(ext::F1));
}

TEST(ScriptedPc, TodayComesFromTheVirtualClock) {
    TempDir dir;
    ScriptedPc box(dir.path());
    // The fields go month, day, year. A leap day also shows that the date is passed on whole.
    box.clock().SetToday(Date{2, 29, 1996});
    const Date today = box.pc().Today();
    EXPECT_EQ(today.month, 2);
    EXPECT_EQ(today.day, 29);
    EXPECT_EQ(today.year, 1996);
}

TEST(ScriptedPc, NamedOutputsReachTheirDevices) {
    TempDir dir;
    ScriptedPc box(dir.path());
    {
        auto lpt = box.pc().OpenOutputDevice("LPT1:");
        ASSERT_TRUE(lpt.ok());
        ASSERT_TRUE(lpt.value()->Write("\x1b@chart\f").ok());
        ASSERT_TRUE(lpt.value()->Close().ok());
    }
    // The escape and the form feed must arrive as raw bytes, with nothing interpreted or added on
    // the way to the printer.
    EXPECT_EQ(box.printed(1), "\x1b@chart\f");

    auto nul = box.pc().OpenOutputDevice("nul:");
    ASSERT_TRUE(nul.ok());
    EXPECT_TRUE(nul.value()->Write("gone").ok());

    // Puts the cursor at the top left, so that the text below starts on row 1.
    box.screen().Clear();
    auto scrn = box.pc().OpenOutputDevice("SCRN:");
    ASSERT_TRUE(scrn.ok());
    // CR LF and a lone LF must each move down exactly one row: a CR LF taken as two line ends
    // would put "two" on row 3.
    ASSERT_TRUE(scrn.value()->Write("one\r\ntwo\nthree").ok());
    EXPECT_EQ(box.Row(1), "one");
    EXPECT_EQ(box.Row(2), "two");
    EXPECT_EQ(box.Row(3), "three");

    // A name that is no device opens a file in the PC's directory, with its name in capitals on
    // the disk.
    auto file = box.pc().OpenOutputDevice("chart.txt");
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(file.value()->Write("page\r\n").ok());
    ASSERT_TRUE(file.value()->Close().ok());
    EXPECT_EQ(dir.Read("CHART.TXT"), "page\r\n");
}

}  // namespace
}  // namespace platform
