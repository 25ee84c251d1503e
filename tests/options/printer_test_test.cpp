// The printer code sequences and the printer test page: the exact bytes with
// the default codes and with every sequence off, the port chosen by LPT, an
// output channel left open before, and ports that cannot be opened or
// written.
#include "options/printer_test.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>

#include "options/epson_download.h"
#include "options/first_run_setup.h"
#include "options/options_screens.h"
#include "options/printer_codes.h"
#include "platform/scripted.h"
#include "support/faulty_host_io.h"
#include "support/temp_dir.h"
#include "support/test_pc.h"

namespace options {
namespace {

using namespace std::string_literals;

// The options come from SetDefaultOptions, not from a table kept here, so the tests that use them
// also pin the shipped codes: 18 for regular, 15 for compress, 27 69 for bold on and 27 70 for
// bold off, each filled up to seven bytes with zeros.
OptionsFile Defaults() {
    OptionsFile o;
    SetDefaultOptions(o, /*colour=*/true);
    return o;
}

// Nth counts from 1 and the array from 0, hence the k - 1. All seven codes are overwritten, so no
// default survives behind a shorter sequence; unused places must be given as 0.
void SetSequence(OptionsFile& o, Setting first, std::array<int, 7> codes) {
    for (int k = 1; k <= 7; ++k)
        o[Nth(first, k)] = codes[static_cast<std::size_t>(k - 1)];
}

// The first code decides for the whole sequence: 0 or less means nothing is sent, whatever
// follows. Otherwise each code from 0 to 255 goes out as one byte and the others are dropped
// without a filler. So 27, 15, 256, 999, 7, 0, 9 gives five bytes, and the 0 in the middle is sent
// like any other code.
TEST(SendPrinterCodes, SendsSevenBytesUnlessOffOrNotAByte) {
    const OptionsFile defaults = Defaults();
    OptionsFile odd = Defaults();
    SetSequence(odd, Setting::Reg1, {0, 27, 1, 2, 3, 4, 5});        // first code 0: off
    SetSequence(odd, Setting::Comp1, {27, 15, 256, 999, 7, 0, 9});  // 256 and 999 left out
    SetSequence(odd, Setting::Bold1, {-3, 27, 69, 0, 0, 0, 0});     // first below 0: off
    SetSequence(odd, Setting::Boff1, {255, -1, 1, 0, 0, 0, 0});     // -1 is no byte either
    const struct {
        const char* name;
        // A reference, so the options must be named objects that outlive the table, as the two
        // locals above do.
        const OptionsFile& options;
        // Picks the sequence: 1 regular, 2 compress, 3 bold on, 4 bold off. Any other number tried
        // here, 0 and 5, yields no bytes.
        int k;
        // The expected values need the s suffix because they contain zero bytes; a plain literal
        // would be cut at its first zero when converted to a string.
        std::string bytes;
    } cases[] = {
        {"regular, defaults", defaults, 1, "\x12\0\0\0\0\0\0"s},
        {"compress, defaults", defaults, 2, "\x0F\0\0\0\0\0\0"s},
        {"bold on, defaults", defaults, 3, "\x1B\x45\0\0\0\0\0"s},
        {"bold off, defaults", defaults, 4, "\x1B\x46\0\0\0\0\0"s},
        {"no sequence 0", defaults, 0, ""},
        {"no sequence 5", defaults, 5, ""},
        {"first code 0, second 27", odd, 1, ""},
        {"codes of 256 or more skipped, the rest sent", odd, 2, "\x1B\x0F\x07\0\x09"s},
        {"first code below 0", odd, 3, ""},
        {"255 sent, -1 skipped", odd, 4, "\xFF\x01\0\0\0\0"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrinterCodeBytes(c.options, c.k), c.bytes);
        // The text already in the string shows that sending appends, and in the cases with no
        // bytes that the sink is left untouched.
        auto sent = std::make_shared<std::string>("before:");
        std::unique_ptr<platform::ByteSink> sink = platform::MakeStringSink(sent);
        EXPECT_TRUE(SendPrinterCodes(*sink, c.options, c.k).ok());
        EXPECT_EQ(*sent, "before:" + c.bytes);
    }
}

// The test page with the four sequences given as byte strings.
std::string TestPage(const std::string& regular, const std::string& compress,
                     const std::string& bold_on, const std::string& bold_off) {
    // Five CR LF pairs, 10 bytes, between one test line and the next.
    const std::string pairs = "\r\n\r\n\r\n\r\n\r\n";
    // The first text is one space and 69 characters, so 69 backspaces return to just after the
    // space, and the second copy, which has no space, lands exactly on the first. After a bare CR
    // the head is at the left edge, so there the second copy repeats the space. Compress stays on
    // through the last line, until the closing regular sequence.
    return regular + " If this prints in 2 different places, your printer can NOT backspace." +
           std::string(69, '\b') +
           "If this prints in 2 different places, your printer can NOT backspace." + pairs +
           " If this line prints as 2 lines, your printer can NOT CR without LF.\r" +
           " If this line prints as 2 lines, your printer can NOT CR without LF." + pairs +
           " The word " + bold_on + "bold" + bold_off + " should print bold." + pairs + compress +
           " This line should be compressed." + pairs + " The word " + bold_on + "bold" + bold_off +
           " will print bold and compressed if possible." + pairs + regular;
}

TEST(PrinterTest, PrintsTheFiveTestLinesWithTheDefaultCodes) {
    TempDir dir;
    // LPT2 is present so that its empty output further down means that nothing was sent there, not
    // that the port was missing.
    platform::ScriptedPc box(dir.path(), "", /*lpt2_present=*/true);
    console::Console con(box.pc());
    std::unique_ptr<platform::ByteSink> channel;
    EXPECT_TRUE(PrinterTest(con, Defaults(), channel).ok());
    const std::string regular = "\x12\0\0\0\0\0\0"s;
    const std::string expected =
        TestPage(regular, "\x0F\0\0\0\0\0\0"s, "\x1B\x45\0\0\0\0\0"s, "\x1B\x46\0\0\0\0\0"s);
    // 7 + (70 + 69 + 69 + 10) + (68 + 1 + 68 + 10) + (10 + 7 + 4 + 7 + 19 + 10)
    //   + (7 + 32 + 10) + (10 + 7 + 4 + 7 + 44 + 10) + 7
    EXPECT_EQ(expected.size(), 567u);
    EXPECT_EQ(box.printed(1), expected);
    EXPECT_EQ(box.printed(1).substr(0, 7), regular) << "regular print first";
    // The page has 567 bytes and the sequence 7, so the closing one starts at 560.
    EXPECT_EQ(box.printed(1).substr(560), regular) << "and last";
    EXPECT_EQ(box.printed(2), "");
    EXPECT_TRUE(channel) << "the port stays open";
    EXPECT_EQ(box.beeps(), 0);
    EXPECT_TRUE(box.pauses().empty());
}

// The printer test and the Epson download with a printer FIFO that nobody
// reads: each shows "Printer not ready" within a few seconds, Esc gives up,
// and neither calls that a failure of the port nor says "OK".
TEST(PrinterTest, AndTheEpsonDownloadGiveUpOnEscWhileThePrinterIsNotReady) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    TestPc box(TestPcRecipe(dir.path()).PrinterFile(dir / "fifo").Photos());
    console::Console con(box.pc);
    const std::string message = " Printer not ready - press Esc to cancel";

    box.keyboard.Add("{~Esc}");
    auto start = std::chrono::steady_clock::now();
    std::unique_ptr<platform::ByteSink> channel;
    EXPECT_FALSE(PrinterTest(con, Defaults(), channel).ok());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 3.0);
    ASSERT_EQ(box.keyboard.photos.size(), 1u);
    // The line breaks on both sides require the message to fill a row of its own.
    EXPECT_NE(box.keyboard.photos[0].text.find("\n" + message + "\n"), std::string::npos);
    EXPECT_EQ(box.screen.Text().find("cannot be used"), std::string::npos);
    EXPECT_FALSE(channel) << "the port is given up";
    EXPECT_EQ(box.display.beeps(), 1);

    box.keyboard.Add("Y{Enter}{~Esc}");
    start = std::chrono::steady_clock::now();
    EpsonDownloadDialogue(con);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 3.0);
    EXPECT_EQ(box.keyboard.remaining(), 0u);
    // The photos add up over both halves: one for the single key of the first script and three for
    // the keys of the second, so the last has index 3.
    ASSERT_EQ(box.keyboard.photos.size(), 4u);
    EXPECT_NE(box.keyboard.photos[3].text.find("\n" + message + "\n"), std::string::npos);
    EXPECT_EQ(box.screen.Text().find("OK"), std::string::npos);
    EXPECT_EQ(box.screen.Text().find("cannot be used"), std::string::npos);
    // This count runs on as well: one beep for each of the two waits.
    EXPECT_EQ(box.display.beeps(), 2);
    // A port failure is shown during a pause, so the absence of pauses is further proof that Esc
    // is not reported as one.
    EXPECT_TRUE(box.clock.pauses().empty());
}

TEST(PrinterTest, PrintsThePlainTextsWhenEverySequenceIsOff) {
    TempDir dir;
    platform::ScriptedPc box(dir.path());
    console::Console con(box.pc());
    OptionsFile o = Defaults();
    // The codes behind the leading 0 are left in place on purpose: the first code alone must
    // switch a sequence off.
    SetSequence(o, Setting::Reg1, {0, 18, 0, 0, 0, 0, 0});
    SetSequence(o, Setting::Comp1, {0, 15, 0, 0, 0, 0, 0});
    SetSequence(o, Setting::Bold1, {0, 27, 69, 0, 0, 0, 0});
    SetSequence(o, Setting::Boff1, {0, 27, 70, 0, 0, 0, 0});
    std::unique_ptr<platform::ByteSink> channel;
    EXPECT_TRUE(PrinterTest(con, o, channel).ok());
    EXPECT_EQ(box.printed(1), TestPage("", "", "", ""));
    // Regular and compress account for 2 + 1 sequences, bold on and bold off for 2 each: 7 * 7 =
    // 49 bytes fewer, which leaves 518.
    EXPECT_EQ(box.printed(1).size(), 567u - 7 * 7) << "seven sequences of 7 bytes fewer";
}

// Only 2 selects the second port; the other values tried, among them 0, 3 and a negative one, fall
// back to the first.
TEST(PrinterTest, GoesToThePortThatLptChooses) {
    const struct {
        int lpt;
        int port;
    } cases[] = {{1, 1}, {2, 2}, {0, 1}, {3, 1}, {-2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lpt);
        // Each case needs its own directory and PC, because printed output accumulates.
        TempDir dir;
        platform::ScriptedPc box(dir.path(), "", /*lpt2_present=*/true);
        console::Console con(box.pc());
        OptionsFile o = Defaults();
        o[Setting::LPT] = c.lpt;
        std::unique_ptr<platform::ByteSink> channel;
        EXPECT_TRUE(PrinterTest(con, o, channel).ok());
        EXPECT_EQ(box.printed(c.port).size(), 567u);
        // 3 - port is the other port: 2 for 1, and 1 for 2.
        EXPECT_EQ(box.printed(3 - c.port), "");
    }
}

// A channel that remembers being closed.
class WatchedSink : public platform::ByteSink {
public:
    // The results live in the test's own variables because PrinterTest replaces the channel, after
    // which the sink can no longer be asked. Both variables must outlive the sink.
    WatchedSink(bool& closed, std::size_t& written) : closed_(closed), written_(written) {}
    platform::Status Write(std::string_view bytes) override {
        written_ += bytes.size();
        return platform::Status::Ok();
    }
    // Nothing but this call sets the flag, so a sink that is merely destroyed does not count as
    // closed.
    platform::Status Close() override {
        closed_ = true;
        return platform::Status::Ok();
    }

private:
    bool& closed_;
    std::size_t& written_;
};

TEST(PrinterTest, ClosesTheChannelThatWasOpenBeforeAndOpensThePortAgain) {
    TempDir dir;
    platform::ScriptedPc box(dir.path());
    console::Console con(box.pc());
    bool closed = false;
    std::size_t written = 0;
    std::unique_ptr<platform::ByteSink> channel = std::make_unique<WatchedSink>(closed, written);
    EXPECT_TRUE(PrinterTest(con, Defaults(), channel).ok());
    EXPECT_TRUE(closed);
    EXPECT_EQ(written, 0u) << "nothing went to the old channel";
    EXPECT_EQ(box.printed(1).size(), 567u);
    // A second test closes the first test's port and prints again.
    EXPECT_TRUE(PrinterTest(con, Defaults(), channel).ok());
    // The second page is added after the first, 1134 bytes in all; reopening the port does not
    // discard what was printed.
    EXPECT_EQ(box.printed(1).size(), 2 * 567u);
}

TEST(PrinterTest, SaysSoWhenThePortIsMissing) {
    TempDir dir;
    platform::ScriptedPc box(dir.path());  // no LPT2
    console::Console con(box.pc());
    con.Colour(7, 0);
    con.Clear();
    OptionsFile o = Defaults();
    o[Setting::LPT] = 2;
    std::unique_ptr<platform::ByteSink> channel;
    const platform::Status status = PrinterTest(con, o, channel);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.fault(), platform::Fault::NotFound);
    EXPECT_FALSE(channel);
    EXPECT_EQ(box.beeps(), 1);
    EXPECT_EQ(box.pauses(), std::vector<int>{3});
    EXPECT_EQ(box.Row(25), "") << "the message goes after the pause";
    // A missing LPT2 is an error and does not fall back to LPT1, unlike a setting out of range.
    EXPECT_EQ(box.printed(1), "");
}

// The directory of a printer test and the host that can be made to fail,
// made before the PC that uses them.
struct FilePrinterFiles {
    TempDir dir;
    FaultyHostIo io;
};

// A PC whose LPT1 is a file under a host that can fail.
struct FilePrinterPc : FilePrinterFiles, TestPc {
    // With an empty lpt1 the output goes to LPT1.PRN in the temporary directory, which is the name
    // the cases below make fail or read back.
    explicit FilePrinterPc(const std::string& lpt1)
        : TestPc(TestPcRecipe(dir.path()).Host(io).PrinterFile(lpt1).Photos()), con(pc) {}

    // Row `row` at every pause.
    std::vector<std::string> RowAtPauses(int row) const {
        std::vector<std::string> rows;
        for (const ScreenPhoto& photo : clock.photos)
            rows.push_back(ScreenRow(photo.text, row));
        return rows;
    }

    console::Console con;
};

TEST(PrinterTest, ReportsAPortThatCannotBeOpenedOrWritten) {
    {
        SCOPED_TRACE("a destination in a directory that does not exist");
        FilePrinterPc box("/nonexistent-sw-directory/LPT1.PRN");
        std::unique_ptr<platform::ByteSink> channel;
        EXPECT_FALSE(PrinterTest(box.con, Defaults(), channel).ok());
        EXPECT_FALSE(channel);
        // One pause means one message; the assertion also guards the index below.
        ASSERT_EQ(box.RowAtPauses(25).size(), 1u);
        EXPECT_EQ(box.RowAtPauses(25)[0],
                  " LPT1: cannot be used: the printer or its destination failed");
        EXPECT_EQ(box.display.beeps(), 1);
    }
    {
        SCOPED_TRACE("a destination that may not be written");
        FilePrinterPc box("");
        box.io.FailOpen("LPT1.PRN", EACCES);
        std::unique_ptr<platform::ByteSink> channel;
        EXPECT_FALSE(PrinterTest(box.con, Defaults(), channel).ok());
        ASSERT_EQ(box.RowAtPauses(25).size(), 1u);
        EXPECT_EQ(box.RowAtPauses(25)[0],
                  " LPT1: cannot be used: its destination is write protected");
    }
    {
        SCOPED_TRACE("a disk that fills up after 100 bytes");
        FilePrinterPc box("");
        // Here the port opens and the failure comes in the middle of the page. The channel
        // therefore remains set and can be closed below, unlike after a failed open.
        box.io.FailWritesAfter(100, ENOSPC);
        std::unique_ptr<platform::ByteSink> channel;
        EXPECT_FALSE(PrinterTest(box.con, Defaults(), channel).ok());
        ASSERT_EQ(box.RowAtPauses(25).size(), 1u);
        EXPECT_EQ(box.RowAtPauses(25)[0], " LPT1: cannot be used: its disk is full");
        EXPECT_EQ(box.screen.RowText(25), "");
        (void)channel->Close();
        const std::string page = TestPage("\x12\0\0\0\0\0\0"s, "\x0F\0\0\0\0\0\0"s,
                                          "\x1B\x45\0\0\0\0\0"s, "\x1B\x46\0\0\0\0\0"s);
        // The 100 bytes are the regular sequence (7), the first text with its space (70) and the
        // first 23 of the 69 backspaces.
        EXPECT_EQ(box.dir.Read("LPT1.PRN"), page.substr(0, 100)) << "what fitted stays";
    }
}

// On screen 2 the failure has a line of its own below the prompt: the
// message on the bottom row in place of the legend, "T to test printer"
// alone on the row above it; the legend is back once the pause is over.
TEST(PrinterTest, AFailureOnScreen2StandsApartFromThePrompt) {
    FilePrinterPc box("/nonexistent-sw-directory/LPT1.PRN");
    console::EditorState editor;
    // Screen 1 accepted, T at screen 2's command field.
    EXPECT_EQ(box.Run("{F1}T{Enter}", [&](platform::Pc&) { RunOptionsScreens(box.con, editor); }),
              RunEnding::InputRanOut);
    ASSERT_EQ(box.RowAtPauses(25).size(), 1u);
    // Comparing the whole row, with 60 blanks before the prompt, shows that no part of the message
    // spills onto it.
    EXPECT_EQ(box.RowAtPauses(24)[0], std::string(60, ' ') + "T to test printer");
    EXPECT_EQ(box.RowAtPauses(25)[0],
              " LPT1: cannot be used: the printer or its destination failed");
    EXPECT_EQ(box.Row(24), std::string(60, ' ') + "T to test printer");
    EXPECT_EQ(box.Row(25),
              " Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change");
}

}  // namespace
}  // namespace options
