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

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/keys.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_input.h"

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

// --- the Esc time on a scripted input with a clock of its own -----------------

// Bytes that arrive at given times on a virtual clock. A wait moves the clock
// on to the next arrival or to the end of the wait; a read takes what has
// arrived, at most `read_size` bytes, as a read of a terminal does.
class ScriptedInput : public TerminalInput {
public:
    struct Arrival {
        long long at_ms;
        std::string bytes;
    };

    ScriptedInput(std::vector<Arrival> arrivals, std::size_t read_size)
        : arrivals_(std::move(arrivals)), read_size_(read_size) {}

    Waited Wait(int timeout_ms) override {
        Arrive();
        if (!arrived_.empty())
            return Waited{true, false};
        if (next_ >= arrivals_.size()) {
            if (timeout_ms < 0)
                return Waited{true, false};  // nothing can come: the input ends
            now_ms_ += timeout_ms;
            return Waited{};
        }
        const long long next_at = arrivals_[next_].at_ms;
        if (timeout_ms >= 0 && next_at > now_ms_ + timeout_ms) {
            now_ms_ += timeout_ms;
            return Waited{};
        }
        now_ms_ = std::max(now_ms_, next_at);
        Arrive();
        return Waited{true, false};
    }

    bool Read(std::string& bytes) override {
        Arrive();
        if (arrived_.empty())
            return next_ < arrivals_.size();
        const std::size_t n = std::min(read_size_, arrived_.size());
        bytes.append(arrived_, 0, n);
        arrived_.erase(0, n);
        return true;
    }

    long long NowMs() override { return now_ms_; }

    // The program is busy elsewhere for `ms`.
    void Busy(long long ms) { now_ms_ += ms; }

private:
    void Arrive() {
        while (next_ < arrivals_.size() && arrivals_[next_].at_ms <= now_ms_)
            arrived_ += arrivals_[next_++].bytes;
    }

    std::vector<Arrival> arrivals_;
    std::size_t next_ = 0;
    std::string arrived_;
    std::size_t read_size_;
    long long now_ms_ = 0;
};

// What the program does: it is busy for a while, then looks at the keyboard.
enum class Look { KeyWaiting, ReadKey, WaitForKey };
struct Action {
    long long busy_ms;
    Look look;
};

struct EscTimeCase {
    const char* name;
    std::vector<ScriptedInput::Arrival> arrivals;
    std::size_t read_size;
    std::vector<Action> actions;
    // Per action: the key read (ReadKey), or whether one was waiting ("yes",
    // "no"); then the virtual time of the answer.
    std::vector<std::string> answers;
};

constexpr int kVirtualEscMs = 60;
const std::string kUp = KeyName(Key::Extended(ext::Up));
const std::string kDown = KeyName(Key::Extended(ext::Down));
const std::string kEscName = KeyName(Key::Char(kEsc));

const EscTimeCase kEscTimeCases[] = {
    // The Esc byte is read alone at 0; the rest of the sequence arrives at
    // 10, while the program is busy until 200. Bytes waiting at the first
    // look after the Esc time belong to the ESC.
    {"backlog, then ReadKey",
     {{0, "\x1b"}, {10, "[A"}},
     4096,
     {{0, Look::KeyWaiting}, {200, Look::ReadKey}, {0, Look::KeyWaiting}},
     {"no@0", kUp + "@200", "no@200"}},
    {"backlog, then WaitForKey",
     {{0, "\x1b"}, {10, "[A"}},
     4096,
     {{0, Look::KeyWaiting}, {200, Look::WaitForKey}, {0, Look::ReadKey}},
     {"no@0", "yes@200", kUp + "@200"}},
    {"backlog, then KeyWaiting",
     {{0, "\x1b"}, {10, "[A"}},
     4096,
     {{0, Look::KeyWaiting}, {200, Look::KeyWaiting}, {0, Look::ReadKey}},
     {"no@0", "yes@200", kUp + "@200"}},
    // A burst longer than a read: the first read ends after an ESC.
    {"a burst cut by the read after an ESC",
     {{0, "\x1b[A\x1b[B\x1b[A"}},
     4,
     {{0, Look::KeyWaiting},
      {200, Look::ReadKey},
      {0, Look::ReadKey},
      {0, Look::ReadKey},
      {0, Look::KeyWaiting}},
     {"yes@0", kUp + "@200", kDown + "@200", kUp + "@200", "no@200"}},
    // Nothing more came within the Esc time: a lone Esc, and what is typed
    // later is typed anew.
    {"a lone Esc, then [A long after",
     {{0, "\x1b"}, {200, "[A"}},
     4096,
     {{0, Look::ReadKey}, {0, Look::ReadKey}, {0, Look::ReadKey}},
     {kEscName + "@60", "'['@200", "'A'@200"}},
    {"a look after the Esc time with nothing waiting",
     {{0, "\x1b"}, {200, "[A"}},
     4096,
     {{0, Look::KeyWaiting}, {60, Look::KeyWaiting}, {0, Look::ReadKey}},
     {"no@0", "yes@60", kEscName + "@60"}},
    // The Esc time counts from the ESC's arrival, not from the last read.
    {"the Esc time counts from the ESC",
     {{0, "\x1b"}, {40, "["}},
     4096,
     {{0, Look::ReadKey}, {0, Look::KeyWaiting}},
     {"Alt-[@60", "no@60"}},
    // An ESC read after a key starts its own Esc time.
    {"an ESC at the end of a later read",
     {{0, "\x1b[A"}, {100, "\x1b"}},
     4096,
     {{0, Look::ReadKey}, {0, Look::ReadKey}},
     {kUp + "@0", kEscName + "@160"}},
};

std::string Answer(TerminalKeyboard& keyboard, ScriptedInput& input, Look look) {
    std::string answer;
    switch (look) {
        case Look::KeyWaiting:
            answer = keyboard.KeyWaiting() ? "yes" : "no";
            break;
        case Look::ReadKey:
            answer = KeyName(keyboard.ReadKey());
            break;
        case Look::WaitForKey:
            answer = keyboard.WaitForKey(1000) ? "yes" : "no";
            break;
    }
    return answer + "@" + std::to_string(input.NowMs());
}

TEST(KeyboardEscTime, ALoneEscNeedsTheEscTimeFromItsArrivalAndNothingWaiting) {
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(null_fd, 0);
    for (const EscTimeCase& c : kEscTimeCases) {
        TerminalDisplay display(null_fd, nullptr, PainterOptions{});
        auto owned = std::make_unique<ScriptedInput>(c.arrivals, c.read_size);
        ScriptedInput& input = *owned;
        TerminalKeyboard keyboard(std::move(owned), display, kVirtualEscMs);
        std::vector<std::string> answers;
        for (const Action& action : c.actions) {
            input.Busy(action.busy_ms);
            answers.push_back(Answer(keyboard, input, action.look));
        }
        EXPECT_EQ(answers, c.answers) << c.name;
    }
    ::close(null_fd);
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
