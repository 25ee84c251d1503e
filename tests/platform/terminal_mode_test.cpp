// Taking over a pseudo-terminal and giving it back: when the session ends,
// at exit(), on std::terminate, on the signals that end a process, and
// around a stop (SIGTSTP ... SIGCONT). The ways out that end the process run
// in a child.
#include "platform/terminal/terminal_mode.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <string>

namespace platform::terminal {
namespace {

const std::string kEnterAltScreen = "\x1b[?1049h";
const std::string kLeaveAltScreen = "\x1b[?1049l";
const std::string kShowCursor = "\x1b[?25h";

class Pty {
public:
    Pty() {
        struct winsize size {};
        size.ws_col = 80;
        size.ws_row = 25;
        EXPECT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    }
    ~Pty() {
        ::close(master_);
        ::close(slave_);
    }
    int slave() const { return slave_; }
    std::string Read(int wait_ms = 100) {
        std::string out;
        char buffer[4096];
        struct pollfd in {
            master_, POLLIN, 0
        };
        while (::poll(&in, 1, wait_ms) > 0) {
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }
    termios Settings() const {
        termios t{};
        ::tcgetattr(slave_, &t);
        return t;
    }

private:
    int master_ = -1;
    int slave_ = -1;
};

bool IsRaw(const termios& t) {
    return (t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) == 0 &&
           (t.c_iflag & (ICRNL | IXON)) == 0 && (t.c_oflag & OPOST) == 0;
}

bool IsCooked(const termios& t) {
    return (t.c_lflag & ICANON) && (t.c_lflag & ECHO) && (t.c_lflag & ISIG) &&
           (t.c_iflag & ICRNL) && (t.c_oflag & OPOST);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(TerminalMode, TakesOverAndGivesBackOnce) {
    Pty pty;
    ASSERT_TRUE(IsCooked(pty.Settings()));
    std::unique_ptr<TerminalMode> mode = TerminalMode::Enter(pty.slave(), pty.slave(), false);
    ASSERT_TRUE(mode);
    EXPECT_TRUE(IsRaw(pty.Settings()));
    EXPECT_EQ(pty.Settings().c_cc[VMIN], 1);
    const std::string entered = pty.Read();
    EXPECT_TRUE(Contains(entered, kEnterAltScreen));
    EXPECT_TRUE(Contains(entered, "\x1b[?7l"));  // no wrap at the right margin

    // One session at a time.
    EXPECT_FALSE(TerminalMode::Enter(pty.slave(), pty.slave(), false));

    mode->Restore();
    EXPECT_TRUE(IsCooked(pty.Settings()));
    const std::string restored = pty.Read();
    EXPECT_TRUE(Contains(restored, kLeaveAltScreen));
    EXPECT_TRUE(Contains(restored, kShowCursor));
    EXPECT_TRUE(Contains(restored, "\x1b[0 q"));
    EXPECT_TRUE(Contains(restored, "\x1b[?7h"));
    mode->Restore();
    mode.reset();
    EXPECT_EQ(pty.Read(20), "");
}

TEST(TerminalMode, TheLinuxConsoleGetsItsOwnCursorReset) {
    Pty pty;
    std::unique_ptr<TerminalMode> mode = TerminalMode::Enter(pty.slave(), pty.slave(), true);
    ASSERT_TRUE(mode);
    pty.Read();
    mode.reset();  // the destructor gives the terminal back
    EXPECT_TRUE(IsCooked(pty.Settings()));
    const std::string restored = pty.Read();
    EXPECT_TRUE(Contains(restored, "\x1b[?0c"));
    EXPECT_FALSE(Contains(restored, "\x1b[0 q"));
}

TEST(TerminalMode, NothingIsTakenOverWhenTheInputIsNotATerminal) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_FALSE(TerminalMode::Enter(fds[0], fds[1], false));
    ::close(fds[0]);
    ::close(fds[1]);
}

// Runs `body` in a child that has taken over the pty; returns its wait
// status.
template <class Body>
int InChild(Pty& pty, Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        const struct rlimit no_core { 0, 0 };
        ::setrlimit(RLIMIT_CORE, &no_core);
        // What the runtime says on its way out is not part of the test.
        const int null_fd = ::open("/dev/null", O_WRONLY);
        ::dup2(null_fd, STDERR_FILENO);
        std::unique_ptr<TerminalMode> mode = TerminalMode::Enter(pty.slave(), pty.slave(), false);
        if (!mode)
            ::_exit(90);
        body(*mode);
        ::_exit(91);  // the body was to end the process
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(TerminalMode, SignalsThatEndTheProcessGiveTheTerminalBackFirst) {
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        Pty pty;
        const int status = InChild(pty, [signal_number](TerminalMode&) {
            ::raise(signal_number);
            ::pause();
        });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number)
            << "signal " << signal_number << ": status " << status;
        EXPECT_TRUE(IsCooked(pty.Settings())) << "signal " << signal_number;
        const std::string out = pty.Read();
        EXPECT_TRUE(Contains(out, kLeaveAltScreen)) << "signal " << signal_number;
        EXPECT_TRUE(Contains(out, kShowCursor)) << "signal " << signal_number;
    }
}

TEST(TerminalMode, ExitAndTerminateGiveTheTerminalBack) {
    {
        Pty pty;
        const int status = InChild(pty, [](TerminalMode&) { std::exit(0); });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(IsCooked(pty.Settings())) << "exit()";
        EXPECT_TRUE(Contains(pty.Read(), kLeaveAltScreen)) << "exit()";
    }
    {
        Pty pty;
        const int status = InChild(pty, [](TerminalMode&) { std::terminate(); });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
        EXPECT_TRUE(IsCooked(pty.Settings())) << "std::terminate";
        EXPECT_TRUE(Contains(pty.Read(), kLeaveAltScreen)) << "std::terminate";
    }
    {
        Pty pty;
        const int status = InChild(pty, [](TerminalMode&) { std::abort(); });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << status;
        EXPECT_TRUE(IsCooked(pty.Settings())) << "abort()";
        EXPECT_TRUE(Contains(pty.Read(), kLeaveAltScreen)) << "abort()";
    }
}

TEST(TerminalMode, AStopGivesTheTerminalBackAndAContinueTakesItAgain) {
    Pty pty;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // A process group of its own, whose parent (this test) is in another
        // group of the same session: the kernel discards a stop signal sent to
        // an orphaned process group, which the test's group is when it runs
        // without a controlling terminal (as under CI).
        ::setpgid(0, 0);
        std::unique_ptr<TerminalMode> mode = TerminalMode::Enter(pty.slave(), pty.slave(), false);
        if (!mode)
            ::_exit(90);
        [[maybe_unused]] ssize_t n = ::write(ready[1], "e", 1);
        // Wait for the continue on the wake-up pipe, as the keyboard does.
        struct pollfd wake {
            mode->wake_fd(), POLLIN, 0
        };
        while (!mode->TakeContinued())
            ::poll(&wake, 1, 1000);
        mode->DrainWake();
        mode->Resume();
        n = ::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_TRUE(IsRaw(pty.Settings()));
    pty.Read();

    ::kill(child, SIGTSTP);
    int status = 0;
    ::waitpid(child, &status, WUNTRACED);
    EXPECT_TRUE(WIFSTOPPED(status)) << status;
    EXPECT_TRUE(IsCooked(pty.Settings())) << "stopped";
    EXPECT_TRUE(Contains(pty.Read(), kLeaveAltScreen));

    ::kill(child, SIGCONT);
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'r');
    EXPECT_TRUE(IsRaw(pty.Settings())) << "continued";
    EXPECT_TRUE(Contains(pty.Read(), kEnterAltScreen));

    // A second stop is handled the same way.
    ::kill(child, SIGTSTP);
    ::waitpid(child, &status, WUNTRACED);
    EXPECT_TRUE(WIFSTOPPED(status)) << status;
    EXPECT_TRUE(IsCooked(pty.Settings())) << "stopped again";

    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
}  // namespace platform::terminal
