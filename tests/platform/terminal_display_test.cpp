// The terminal display: what the painter sends for a frame (changed cells
// only, colours only when they change, the cursor), and how the display
// batches its output into a pipe or a pseudo-terminal.
#include "platform/terminal/terminal_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "platform/screen.h"
#include "platform/terminal/screen_painter.h"
#include "platform/terminal/terminal_mode.h"
#include "support/has_text.h"

namespace platform::terminal {
namespace {

// Escape bytes made readable in failure messages.
std::string Visible(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == 0x1b) {
            out += "\\e";
        } else if (c == '\a') {
            out += "\\a";
        } else if (c < 0x20) {
            out += "\\x" + std::to_string(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

#define EXPECT_BYTES(got, want) EXPECT_EQ(Visible(got), Visible(want))

std::string Cup(int row, int col) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

// The first frame of a blank screen (light grey on black, cursor hidden):
// the cursor hidden, the terminal cleared, every row written.
std::string BlankFirstFrame() {
    std::string out = "\x1b[?25l\x1b[0m\x1b[2J";
    for (int row = 1; row <= kRows; ++row) {
        out += Cup(row, 1);
        if (row == 1)
            out += "\x1b[0;37;40m";
        out += std::string(kCols, ' ');
    }
    return out;
}

// --- colours ---------------------------------------------------------------

TEST(ScreenPainter, AttributesAsSgr) {
    struct Case {
        std::uint8_t attr;
        const char* colour;
        const char* monochrome;
    };
    // PC colour -> terminal colour: 0 black 0, 1 blue 4, 2 green 2, 3 cyan 6,
    // 4 red 1, 5 magenta 5, 6 brown 3, 7 light grey 7; 8-15 bright (90-97).
    const Case cases[] = {
        {0x07, "\x1b[0;37;40m", "\x1b[0m"},        // light grey on black
        {0x1E, "\x1b[0;93;44m", "\x1b[0;1m"},      // yellow on blue
        {0x4F, "\x1b[0;97;41m", "\x1b[0;1m"},      // white on red
        {0x31, "\x1b[0;34;46m", "\x1b[0;4m"},      // blue on cyan
        {0x25, "\x1b[0;35;42m", "\x1b[0m"},        // magenta on green
        {0x60, "\x1b[0;30;43m", "\x1b[0m"},        // black on brown
        {0x08, "\x1b[0;90;40m", "\x1b[0;8m"},      // dark grey on black: invisible too
        {0x0A, "\x1b[0;92;40m", "\x1b[0;1m"},      // light green
        {0x0B, "\x1b[0;96;40m", "\x1b[0;1m"},      // light cyan
        {0x0D, "\x1b[0;95;40m", "\x1b[0;1m"},      // light magenta
        {0x9C, "\x1b[0;91;44;5m", "\x1b[0;1;5m"},  // blinking light red on blue
        {0x70, "\x1b[0;30;47m", "\x1b[0;7m"},      // black on light grey: reverse
        {0xF0, "\x1b[0;30;47;5m", "\x1b[0;7;5m"},  // the same, blinking
        {0x00, "\x1b[0;30;40m", "\x1b[0;8m"},      // black on black: invisible
        {0x01, "\x1b[0;34;40m", "\x1b[0;4m"},      // underline on a monochrome display
        {0x09, "\x1b[0;94;40m", "\x1b[0;4;1m"},    // bright underline
    };
    for (const Case& c : cases) {
        EXPECT_BYTES(ScreenPainter::AttributeSgr(c.attr, false), c.colour)
            << "attribute " << int(c.attr);
        EXPECT_BYTES(ScreenPainter::AttributeSgr(c.attr, true), c.monochrome)
            << "monochrome attribute " << int(c.attr);
    }
}

// --- frames ----------------------------------------------------------------

TEST(ScreenPainter, FirstFrameClearsAndDrawsEveryCellThenNothingUntilAChange) {
    ScreenPainter painter;
    Screen screen;
    std::string out;
    painter.Paint(screen, out);
    EXPECT_BYTES(out, BlankFirstFrame());
    out.clear();
    painter.Paint(screen, out);
    EXPECT_BYTES(out, "");
}

TEST(ScreenPainter, AfterInvalidateTheWholeScreenIsDrawnAgain) {
    ScreenPainter painter;
    Screen screen;
    std::string out;
    painter.Paint(screen, out);
    painter.Invalidate();
    out.clear();
    painter.Paint(screen, out);
    // The cursor is known to be hidden already.
    EXPECT_BYTES(out, BlankFirstFrame().substr(std::string("\x1b[?25l").size()));
}

TEST(ScreenPainter, OnlyChangedCellsAreWritten) {
    struct Case {
        const char* name;
        void (*change)(Screen&);
        std::string expected;
    };
    const Case cases[] = {
        {"one cell", [](Screen& s) { s.Put(2, 3, 'A', 0x1E); }, Cup(2, 3) + "\x1b[0;93;44mA"},
        {"a run in one colour: one move, one colour",
         [](Screen& s) { s.PutText(5, 10, "AB", 0x1E); }, Cup(5, 10) + "\x1b[0;93;44mAB"},
        {"a colour change between neighbours",
         [](Screen& s) {
             s.Put(5, 10, 'A', 0x1E);
             s.Put(5, 11, 'B', 0x4F);
         },
         Cup(5, 10) + "\x1b[0;93;44mA\x1b[0;97;41mB"},
        {"the colour already set is not sent again",
         [](Screen& s) {
             s.Put(5, 10, 'A', 0x07);
             s.Put(5, 12, 'B', 0x07);
         },
         Cup(5, 10) + "A" + Cup(5, 12) + "B"},
        {"after column 80 the next row needs a move",
         [](Screen& s) {
             s.Put(3, 80, 'X', 0x07);
             s.Put(4, 1, 'Y', 0x07);
         },
         Cup(3, 80) + "X" + Cup(4, 1) + "Y"},
        {"the bottom right cell", [](Screen& s) { s.Put(25, 80, 'E', 0x07); }, Cup(25, 80) + "E"},
        {"rows far apart",
         [](Screen& s) {
             s.Put(1, 1, 'a', 0x07);
             s.Put(24, 40, 'b', 0x07);
         },
         Cup(1, 1) + "a" + Cup(24, 40) + "b"},
        {"double box characters",
         [](Screen& s) { s.PutText(1, 1, "\xC9\xCD\xBB\xBA\xC8\xBC", 0x07); },
         Cup(1, 1) + "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\xE2\x95\x91\xE2\x95\x9A\xE2\x95\x9D"},
        {"single box characters",
         [](Screen& s) { s.PutText(1, 1, "\xDA\xC4\xBF\xB3\xC0\xD9", 0x07); },
         Cup(1, 1) + "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\xE2\x94\x82\xE2\x94\x94\xE2\x94\x98"},
        {"glyphs of control codes and 127, 0 as a blank, 255",
         [](Screen& s) {
             s.Put(1, 1, 1, 0x07);
             s.Put(1, 2, 127, 0x07);
             s.Put(1, 3, 0, 0x70);
             s.Put(1, 4, 255, 0x07);
         },
         Cup(1, 1) + "\xE2\x98\xBA\xE2\x8C\x82\x1b[0;30;47m \x1b[0;37;40m\xC2\xA0"},
        {"blinking", [](Screen& s) { s.Put(1, 1, 'Z', 0x9C); }, Cup(1, 1) + "\x1b[0;91;44;5mZ"},
        {"an accented letter", [](Screen& s) { s.Put(7, 7, 130, 0x07); }, Cup(7, 7) + "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        ScreenPainter painter;
        Screen screen;
        std::string out;
        painter.Paint(screen, out);
        c.change(screen);
        out.clear();
        painter.Paint(screen, out);
        EXPECT_BYTES(out, c.expected) << c.name;
    }
}

TEST(ScreenPainter, CursorPlaceVisibilityAndShape) {
    ScreenPainter painter;
    Screen screen;
    std::string out;
    painter.Paint(screen, out);

    struct Step {
        const char* name;
        void (*change)(Screen&);
        std::string expected;
    };
    const Step steps[] = {
        {"shown with the normal shape: underline",
         [](Screen& s) {
             s.SetCursorShape(6, 7);
             s.Locate(10, 20);
             s.SetCursorVisible(true);
         },
         "\x1b[4 q" + Cup(10, 20) + "\x1b[?25h"},
        {"insert shape: block", [](Screen& s) { s.SetCursorShape(1, 7); }, "\x1b[2 q"},
        {"the same shape is not sent again", [](Screen& s) { s.SetCursorShape(0, 7); }, ""},
        {"moved", [](Screen& s) { s.Locate(25, 80); }, Cup(25, 80)},
        {"hidden while cells are drawn", [](Screen& s) { s.Put(1, 1, 'X', 0x07); },
         "\x1b[?25l" + Cup(1, 1) + "X" + Cup(25, 80) + "\x1b[?25h"},
        {"monochrome normal shape: underline", [](Screen& s) { s.SetCursorShape(12, 13); },
         "\x1b[4 q"},
        {"monochrome insert shape: block", [](Screen& s) { s.SetCursorShape(1, 13); }, "\x1b[2 q"},
        {"hidden", [](Screen& s) { s.SetCursorVisible(false); }, "\x1b[?25l"},
        {"a change while hidden", [](Screen& s) { s.Put(2, 2, 'Y', 0x07); }, Cup(2, 2) + "Y"},
    };
    for (const Step& step : steps) {
        step.change(screen);
        out.clear();
        painter.Paint(screen, out);
        EXPECT_BYTES(out, step.expected) << step.name;
    }
}

TEST(ScreenPainter, LinuxConsoleCursorShapes) {
    PainterOptions options;
    options.linux_console = true;
    ScreenPainter painter(options);
    Screen screen;
    std::string out;
    painter.Paint(screen, out);
    screen.SetCursorShape(6, 7);
    screen.Locate(1, 1);
    screen.SetCursorVisible(true);
    out.clear();
    painter.Paint(screen, out);
    EXPECT_BYTES(out, "\x1b[?2c" + Cup(1, 1) + "\x1b[?25h");
    screen.SetCursorShape(1, 7);
    out.clear();
    painter.Paint(screen, out);
    EXPECT_BYTES(out, "\x1b[?6c");
}

TEST(ScreenPainter, MonochromeFrameUsesNoColours) {
    PainterOptions options;
    options.monochrome = true;
    ScreenPainter painter(options);
    Screen screen;
    std::string out;
    painter.Paint(screen, out);
    EXPECT_EQ(out.find("\x1b[0;37;40m"), std::string::npos);
    screen.Put(3, 3, 'R', 0x70);
    out.clear();
    painter.Paint(screen, out);
    EXPECT_BYTES(out, Cup(3, 3) + "\x1b[0;7mR");
}

// --- the display on a pipe and a pseudo-terminal ----------------------------

class Pipe {
public:
    Pipe() {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        read_fd_ = fds[0];
        write_fd_ = fds[1];
        ::fcntl(read_fd_, F_SETFL, O_NONBLOCK);
    }
    ~Pipe() {
        ::close(read_fd_);
        ::close(write_fd_);
    }
    int write_fd() const { return write_fd_; }
    std::string ReadAll() {
        std::string out;
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(read_fd_, buffer, sizeof buffer)) > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }

private:
    int read_fd_ = -1;
    int write_fd_ = -1;
};

// A pseudo-terminal whose slave side the display draws on.
class Pty {
public:
    Pty(int cols, int rows) {
        struct winsize size {};
        size.ws_col = static_cast<unsigned short>(cols);
        size.ws_row = static_cast<unsigned short>(rows);
        EXPECT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
        struct termios raw {};
        ::tcgetattr(slave_, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave_, TCSANOW, &raw);
    }
    ~Pty() {
        ::close(master_);
        ::close(slave_);
    }
    int slave() const { return slave_; }
    void Resize(int cols, int rows) {
        struct winsize size {};
        size.ws_col = static_cast<unsigned short>(cols);
        size.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(master_, TIOCSWINSZ, &size);
    }
    std::string ReadAll() {
        std::string out;
        char buffer[65536];
        struct pollfd in {
            master_, POLLIN, 0
        };
        while (::poll(&in, 1, 50) > 0) {
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }

private:
    int master_ = -1;
    int slave_ = -1;
};

void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TEST(TerminalDisplay, PresentSendsAFrameInOneWriteAndNothingWhenUnchanged) {
    Pipe pipe;
    TerminalDisplay display(pipe.write_fd(), nullptr, {});
    Screen screen;
    display.Present(screen);
    EXPECT_EQ(display.writes(), 1u);
    EXPECT_BYTES(pipe.ReadAll(), BlankFirstFrame());
    display.Present(screen);
    EXPECT_EQ(display.writes(), 1u);
    screen.Put(4, 4, 'Q', 0x1E);
    display.Present(screen);
    EXPECT_EQ(display.writes(), 2u);
    EXPECT_BYTES(pipe.ReadAll(), Cup(4, 4) + "\x1b[0;93;44mQ");
}

TEST(TerminalDisplay, ChangesWithinTheBatchTimeWait) {
    Pipe pipe;
    TerminalDisplay display(pipe.write_fd(), nullptr, {});
    Screen screen;
    display.Present(screen);
    pipe.ReadAll();

    screen.Put(1, 1, 'A', 0x07);
    display.Changed(screen);  // at once after a flush: waits
    EXPECT_BYTES(pipe.ReadAll(), "");
    SleepMs(TerminalDisplay::kBatchMs + 5);
    screen.Put(1, 2, 'B', 0x07);
    display.Changed(screen);  // the batch time has passed: both cells go out
    EXPECT_BYTES(pipe.ReadAll(), Cup(1, 1) + "AB");

    // A change followed by nothing but looks at the keyboard.
    screen.Put(1, 3, 'C', 0x07);
    display.Changed(screen);
    EXPECT_BYTES(pipe.ReadAll(), "");
    SleepMs(TerminalDisplay::kBatchMs + 5);
    display.FlushIfDue();
    EXPECT_BYTES(pipe.ReadAll(), "C");
}

// The batching above hangs on being told of each change: a terminal asks
// the PC for it, where the other back ends do not.
TEST(TerminalDisplay, AsksToBeToldOfEveryChange) {
    Pipe pipe;
    TerminalDisplay display(pipe.write_fd(), nullptr, {});
    EXPECT_TRUE(display.watches_changes());
}

TEST(TerminalDisplay, ChangedWithoutAChangeSendsNothing) {
    Pipe pipe;
    TerminalDisplay display(pipe.write_fd(), nullptr, {});
    Screen screen;
    display.Present(screen);
    pipe.ReadAll();
    SleepMs(TerminalDisplay::kBatchMs + 5);
    display.Changed(screen);
    EXPECT_EQ(display.writes(), 1u);
}

TEST(TerminalDisplay, ScrollingThousandsOfLinesIsBatched) {
    Pipe pipe;
    TerminalDisplay display(pipe.write_fd(), nullptr, {});
    Screen screen;
    display.Present(screen);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= 3000; ++i) {
        screen.Write("LINE " + std::to_string(i));
        screen.NewLine();
        display.Changed(screen);
        pipe.ReadAll();
    }
    display.Present(screen);
    const auto elapsed_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
    // The first frame, at most one flush per batch time, the last Present.
    EXPECT_LE(display.writes(),
              3u + static_cast<std::uint64_t>(elapsed_ms) / TerminalDisplay::kBatchMs)
        << elapsed_ms << " ms";
    EXPECT_LT(display.writes(), 3000u);
}

TEST(TerminalDisplay, BeepGoesOutWithTheScreenAsItIs) {
    Pipe pipe;
    TerminalDisplay display(pipe.write_fd(), nullptr, {});
    display.Beep();  // nothing seen yet: the bell alone
    EXPECT_BYTES(pipe.ReadAll(), "\a");
    Screen screen;
    display.Present(screen);
    pipe.ReadAll();
    screen.Put(2, 2, 'x', 0x07);
    display.Changed(screen);
    const std::uint64_t writes = display.writes();
    display.Beep();
    EXPECT_EQ(display.writes(), writes + 1);
    EXPECT_BYTES(pipe.ReadAll(), Cup(2, 2) + "x\a");
}

TEST(TerminalDisplay, CloseShowsTheFinalScreenAndThenNothingMore) {
    Pipe pipe;
    TerminalDisplay display(pipe.write_fd(), nullptr, {});
    Screen screen;
    display.Present(screen);
    pipe.ReadAll();
    screen.Put(9, 9, 'z', 0x07);
    display.Close(screen);
    EXPECT_BYTES(pipe.ReadAll(), Cup(9, 9) + "z");
    screen.Put(9, 10, 'y', 0x07);
    display.Present(screen);
    display.Beep();
    EXPECT_BYTES(pipe.ReadAll(), "");
}

TEST(TerminalDisplay, AWindowTooSmallGetsANoticeUntilItIsResized) {
    Pty pty(60, 20);
    TerminalDisplay display(pty.slave(), nullptr, {});
    EXPECT_TRUE(display.too_small());
    const std::string notice = pty.ReadAll();
    EXPECT_TRUE(HasText(notice, "Window too small"));
    EXPECT_TRUE(HasText(notice, "60 x 20"));
    EXPECT_TRUE(HasText(notice, "needs 80 x 25"));

    Screen screen;
    screen.PutText(1, 1, "HELLO", 0x07);
    display.Present(screen);
    EXPECT_BYTES(pty.ReadAll(), "");

    pty.Resize(80, 24);  // one row short
    display.Resized();
    EXPECT_TRUE(display.too_small());
    EXPECT_NE(pty.ReadAll().find("80 x 24"), std::string::npos);

    pty.Resize(100, 30);  // larger than needed is fine
    display.Resized();
    EXPECT_FALSE(display.too_small());
    const std::string frame = pty.ReadAll();
    EXPECT_EQ(frame.find("\x1b[0m\x1b[2J"), std::string("\x1b[?25l").size()) << Visible(frame);
    EXPECT_TRUE(HasText(frame, "HELLO"));
    EXPECT_TRUE(HasText(frame, Cup(25, 1)));
}

// A pseudo-terminal whose other end acts as a terminal emulator: everything
// the program sends is gathered, and a window size request (ESC [ 8 ; rows ;
// cols t) is honoured when `honours` is set.
class EmulatorPty {
public:
    EmulatorPty(int cols, int rows, bool honours) : pty_(cols, rows), honours_(honours) {
        reader_ = std::thread([this] { Run(); });
    }
    ~EmulatorPty() { Stop(); }
    EmulatorPty(const EmulatorPty&) = delete;
    EmulatorPty& operator=(const EmulatorPty&) = delete;
    int slave() const { return pty_.slave(); }
    // Everything received, once the program's side has gone quiet.
    std::string Stop() {
        if (reader_.joinable()) {
            SleepMs(60);
            stop_ = true;
            reader_.join();
        }
        return received_;
    }

private:
    void Run() {
        while (!stop_) {
            received_ += pty_.ReadAll();
            if (!honours_)
                continue;
            // Each complete request not handled yet (one may straddle reads).
            std::size_t at = received_.find("\x1b[8;", handled_);
            while (at != std::string::npos) {
                int rows = 0;
                int cols = 0;
                char final_byte = 0;
                if (std::sscanf(received_.c_str() + at, "\x1b[8;%d;%d%c", &rows, &cols,
                                &final_byte) != 3)
                    break;
                if (final_byte == 't')
                    pty_.Resize(cols, rows);
                handled_ = at + 1;
                at = received_.find("\x1b[8;", handled_);
            }
        }
    }

    Pty pty_;
    bool honours_;
    std::atomic<bool> stop_{false};
    std::string received_;  // read by the test only after Stop
    std::size_t handled_ = 0;
    std::thread reader_;
};

// What follows the switch back to the shell's screen.
std::string AfterGivingBack(const std::string& out) {
    const std::size_t left = out.rfind("\x1b[?1049l");
    return left == std::string::npos ? "(never given back)" : out.substr(left + 8);
}

TEST(TerminalDisplay, FinalTextIsTheLastScreenDownToItsLastLine) {
    Screen screen;
    EXPECT_BYTES(FinalText(screen), "");
    screen.PutText(1, 1, "FINISHED   ", 0x07);  // trailing blanks go
    screen.PutText(3, 5, "All done!", 0x1E);    // a blank row between stays
    screen.Put(4, 80, 0xC9, 0x07);              // code page 437 double corner
    EXPECT_BYTES(FinalText(screen),
                 "FINISHED\r\n\r\n    All done!\r\n" + std::string(79, ' ') + "\xe2\x95\x94\r\n");
}

// The last screen used to go with the alternate screen; now its text is
// written on the shell's screen once the terminal is given back, once.
TEST(TerminalDisplay, TheLastScreenStaysOnTheShellsScreen) {
    EmulatorPty pty(80, 25, false);
    std::unique_ptr<TerminalMode> mode = TerminalMode::Enter(pty.slave(), pty.slave(), false);
    ASSERT_TRUE(mode);
    {
        TerminalDisplay display(pty.slave(), mode.get(), {});
        Screen screen;
        screen.PutText(12, 30, "FINISHED", 0x4F);
        screen.PutText(14, 1, "Error: disk full", 0x07);
        display.Close(screen);
        display.Close(screen);
    }
    mode.reset();
    std::string expected;
    for (int row = 1; row <= 11; ++row)
        expected += "\r\n";
    expected += std::string(29, ' ') + "FINISHED\r\n\r\nError: disk full\r\n";
    EXPECT_BYTES(AfterGivingBack(pty.Stop()), expected);
}

// A window one row short is asked once to grow; when it does, the screen is
// drawn at once (no notice) and the old size is asked back at the end, on
// every way out (it is in the restore sequence). One that does not grow
// shows the notice with a hint and is not asked for a size at the end.
TEST(TerminalDisplay, ASmallWindowIsAskedToGrowAndGetsItsSizeBack) {
    struct Case {
        const char* name;
        int cols;
        int rows;
        bool honours;
        const char* request;
    };
    const Case cases[] = {
        {"80 x 24, grows", 80, 24, true, "\x1b[8;25;80t"},
        {"100 x 20, grows", 100, 20, true, "\x1b[8;25;100t"},
        {"80 x 24, stays", 80, 24, false, "\x1b[8;25;80t"},
    };
    for (const Case& c : cases) {
        EmulatorPty pty(c.cols, c.rows, c.honours);
        std::unique_ptr<TerminalMode> mode = TerminalMode::Enter(pty.slave(), pty.slave(), false);
        ASSERT_TRUE(mode) << c.name;
        {
            TerminalDisplay display(pty.slave(), mode.get(), {});
            EXPECT_EQ(display.too_small(), !c.honours) << c.name;
            Screen screen;
            screen.PutText(1, 1, "HELLO", 0x07);
            display.Present(screen);
            display.Resized();  // a later resize event does not ask again
            display.Close(screen);
        }
        mode.reset();
        const std::string out = pty.Stop();
        const std::size_t asked = out.find(c.request);
        ASSERT_NE(asked, std::string::npos) << c.name << ": " << Visible(out);
        EXPECT_EQ(out.find(c.request, asked + 1), std::string::npos)
            << c.name << ": asked once: " << Visible(out);
        const std::string old_size =
            "\x1b[8;" + std::to_string(c.rows) + ";" + std::to_string(c.cols) + "t";
        const std::size_t given_back = out.find("\x1b[?1049l");
        ASSERT_NE(given_back, std::string::npos) << c.name;
        if (c.honours) {
            EXPECT_EQ(out.find(old_size, given_back), given_back + 8) << c.name << ": " << Visible(out);
            EXPECT_FALSE(HasText(out, "too small")) << c.name;
        } else {
            EXPECT_FALSE(HasText(out, old_size)) << c.name;
            EXPECT_TRUE(HasText(out, "Window too small")) << c.name;
            EXPECT_TRUE(HasText(out, "80 x 24")) << c.name;
            EXPECT_TRUE(HasText(out, "drag its corner")) << c.name;
        }
        // The final text follows, either way.
        EXPECT_TRUE(HasText(AfterGivingBack(out), "HELLO\r\n")) << c.name;
    }
}

// A stop gives the terminal back with the cursor shown in its default shape;
// after the continue the program's cursor is as it was: hidden stays hidden,
// a shown cursor keeps its shape and place.
TEST(TerminalDisplay, AfterAContinueTheCursorIsSetAgain) {
    struct Case {
        const char* name;
        bool visible;
        int start_line;
        // A shown cursor: how the frame ends; a hidden one: what it holds.
        std::string expected;
    };
    const Case cases[] = {
        {"hidden", false, 6, "\x1b[?25l"},
        {"shown, insert shape", true, 1, "\x1b[2 q" + Cup(10, 20) + "\x1b[?25h"},
        {"shown, normal shape", true, 6, "\x1b[4 q" + Cup(10, 20) + "\x1b[?25h"},
    };
    for (const Case& c : cases) {
        Pty pty(80, 25);
        std::unique_ptr<TerminalMode> mode = TerminalMode::Enter(pty.slave(), pty.slave(), false);
        ASSERT_TRUE(mode) << c.name;
        {
            TerminalDisplay display(pty.slave(), mode.get(), {});
            Screen screen;
            screen.PutText(1, 1, "HELLO", 0x07);
            screen.SetCursorShape(c.start_line, 7);
            screen.Locate(10, 20);
            screen.SetCursorVisible(c.visible);
            display.Present(screen);
            pty.ReadAll();

            // The continue as the handler notes it (the stop itself would stop
            // this test).
            ::raise(SIGCONT);
            display.HandleHostEvents();
            const std::string out = pty.ReadAll();
            ASSERT_TRUE(HasText(out, "\x1b[?1049h")) << c.name;
            const std::size_t entered = out.rfind("\x1b[?1049h");
            const std::string frame = out.substr(entered);
            EXPECT_TRUE(HasText(frame, "HELLO")) << c.name;
            if (c.visible) {
                const std::size_t tail = std::min(c.expected.size(), frame.size());
                EXPECT_BYTES(frame.substr(frame.size() - tail), c.expected) << c.name;
            } else {
                EXPECT_TRUE(HasText(frame, c.expected)) << c.name;
                EXPECT_FALSE(HasText(frame, "\x1b[?25h")) << c.name;
            }
        }
        mode->Restore();
    }
}

}  // namespace
}  // namespace platform::terminal
