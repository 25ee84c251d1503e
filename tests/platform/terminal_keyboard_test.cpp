// The terminal keyboard on a pipe: keys as they arrive, the Esc time, waits
// with a time limit, characters code page 437 lacks, the end of input, and
// keys typed while the window is too small to show the screen.
#include "platform/terminal/terminal_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/keys.h"
#include "platform/terminal/terminal_display.h"

namespace platform::terminal {
namespace {

constexpr int kEscMs = 40;

long long ElapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 since)
        .count();
}

// Keys typed into a pipe; the display draws into another pipe, where the
// beeps can be read.
class KeyboardOnPipe : public ::testing::Test {
protected:
    KeyboardOnPipe() {
        int in[2];
        int out[2];
        EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        in_read_ = in[0];
        in_write_ = in[1];
        out_read_ = out[0];
        out_write_ = out[1];
        ::fcntl(out_read_, F_SETFL, O_NONBLOCK);
        display_ = std::make_unique<TerminalDisplay>(out_write_, nullptr, PainterOptions{});
        keyboard_ = std::make_unique<TerminalKeyboard>(in_read_, nullptr, *display_, kEscMs);
    }
    ~KeyboardOnPipe() override {
        keyboard_.reset();
        display_.reset();
        ::close(in_read_);
        if (in_write_ >= 0)
            ::close(in_write_);
        ::close(out_read_);
        ::close(out_write_);
    }

    void Type(const std::string& bytes) {
        ASSERT_EQ(::write(in_write_, bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }
    void EndInput() {
        ::close(in_write_);
        in_write_ = -1;
    }
    std::string Output() {
        std::string out;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(out_read_, buffer, sizeof buffer)) > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }

    TerminalKeyboard& keyboard() { return *keyboard_; }

private:
    int in_read_ = -1, in_write_ = -1, out_read_ = -1, out_write_ = -1;
    std::unique_ptr<TerminalDisplay> display_;
    std::unique_ptr<TerminalKeyboard> keyboard_;
};

#define EXPECT_KEY(got, want) EXPECT_EQ(KeyName(got), KeyName(want))

TEST_F(KeyboardOnPipe, SeveralKeysInOneReadArriveInOrder) {
    Type("a\x1bOP\x1b[1;5P\x1b[Z\r");
    EXPECT_TRUE(keyboard().KeyWaiting());
    EXPECT_KEY(keyboard().ReadKey(), Key::Char('a'));
    EXPECT_KEY(keyboard().ReadKey(), Key::Extended(ext::F1));
    EXPECT_KEY(keyboard().ReadKey(), Key::Extended(ext::CtrlF1));
    EXPECT_KEY(keyboard().ReadKey(), Key::Extended(ext::ShiftTab));
    EXPECT_KEY(keyboard().ReadKey(), Key::Char(kEnter));
    EXPECT_FALSE(keyboard().KeyWaiting());
}

TEST_F(KeyboardOnPipe, ALoneEscIsTheEscKeyAfterTheEscTime) {
    Type("\x1b");
    EXPECT_FALSE(keyboard().KeyWaiting());  // may still be the start of a sequence
    const auto start = std::chrono::steady_clock::now();
    EXPECT_KEY(keyboard().ReadKey(), Key::Char(kEsc));
    const long long waited = ElapsedMs(start);
    EXPECT_GE(waited, kEscMs - 5);
    EXPECT_LT(waited, kEscMs + 500);
}

TEST_F(KeyboardOnPipe, KeyWaitingSeesAnEscOnceItsTimeHasPassed) {
    Type("\x1b");
    EXPECT_FALSE(keyboard().KeyWaiting());
    std::this_thread::sleep_for(std::chrono::milliseconds(kEscMs + 10));
    EXPECT_TRUE(keyboard().KeyWaiting());
    EXPECT_KEY(keyboard().ReadKey(), Key::Char(kEsc));
}

TEST_F(KeyboardOnPipe, TheRestOfASequenceWithinTheEscTimeMakesOneKey) {
    Type("\x1b[");
    EXPECT_FALSE(keyboard().KeyWaiting());
    Type("21;3~");
    EXPECT_KEY(keyboard().ReadKey(), Key::Extended(ext::AltF10));
    EXPECT_FALSE(keyboard().KeyWaiting());
}

TEST_F(KeyboardOnPipe, WaitForKeyEndsAtItsTimeWithoutAKey) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(keyboard().WaitForKey(60));
    EXPECT_GE(ElapsedMs(start), 59);
}

TEST_F(KeyboardOnPipe, WaitForKeyEndsEarlyAndTheKeyStaysWaiting) {
    std::thread typist([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        Type("x");
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(keyboard().WaitForKey(5000));
    EXPECT_LT(ElapsedMs(start), 2000);
    typist.join();
    EXPECT_TRUE(keyboard().KeyWaiting());
    EXPECT_KEY(keyboard().ReadKey(), Key::Char('x'));
}

TEST_F(KeyboardOnPipe, WaitForKeySeesALoneEscAfterTheEscTime) {
    Type("\x1b");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(keyboard().WaitForKey(5000));
    EXPECT_LT(ElapsedMs(start), 2000);
    EXPECT_KEY(keyboard().ReadKey(), Key::Char(kEsc));
}

TEST_F(KeyboardOnPipe, ACharacterCodePage437LacksBeepsAndIsDropped) {
    Type(
        "\xe2\x82\xac"
        "\xc3\xa9");  // the euro sign, then e acute (130)
    EXPECT_KEY(keyboard().ReadKey(), Key::Char(130));
    EXPECT_EQ(Output(), "\a");
    EXPECT_FALSE(keyboard().KeyWaiting());
}

TEST_F(KeyboardOnPipe, EndOfInputEndsReadingAfterTheLastKeys) {
    Type("z\x1b");
    EndInput();
    EXPECT_TRUE(keyboard().KeyWaiting());
    EXPECT_KEY(keyboard().ReadKey(), Key::Char('z'));
    EXPECT_KEY(keyboard().ReadKey(), Key::Char(kEsc));  // held when the input ended
    EXPECT_TRUE(keyboard().KeyWaiting());               // so that the next read ends the program
    EXPECT_TRUE(keyboard().WaitForKey(1000));
    EXPECT_THROW(keyboard().ReadKey(), InputEnded);
}

// Keys typed into a pipe while the display draws on a pseudo-terminal of a
// chosen size.
TEST(KeyboardOnASmallWindow, KeysTypedWhileOnlyTheNoticeShowsBeepAndAreDropped) {
    struct winsize size {};
    size.ws_col = 60;
    size.ws_row = 20;
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
    struct termios raw {};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    int in[2];
    ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
    const auto drain = [master] {
        std::string out;
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(master, buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<std::size_t>(n));
        return out;
    };
    {
        TerminalDisplay display(slave, nullptr, PainterOptions{});
        TerminalKeyboard keyboard(in[0], nullptr, display, kEscMs);
        ASSERT_TRUE(display.too_small());
        drain();

        // "S" and Enter would stop a program at its menu, unseen.
        ASSERT_EQ(::write(in[1], "S\r", 2), 2);
        EXPECT_FALSE(keyboard.WaitForKey(100));
        EXPECT_EQ(drain(), "\a\a");

        size.ws_col = 80;
        size.ws_row = 25;
        ::ioctl(master, TIOCSWINSZ, &size);
        display.Resized();
        ASSERT_FALSE(display.too_small());
        ASSERT_EQ(::write(in[1], "B", 1), 1);
        EXPECT_KEY(keyboard.ReadKey(), Key::Char('B'));
        EXPECT_FALSE(keyboard.KeyWaiting());
    }
    ::close(in[0]);
    ::close(in[1]);
    ::close(master);
    ::close(slave);
}

}  // namespace
}  // namespace platform::terminal
