// Taking over the terminal and giving it back on every way out.
#include "platform/terminal/terminal_mode.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace platform::terminal {
namespace {

// Alternate screen (the shell's screen is kept), normal cursor-key mode
// (arrows as ESC [ A), numeric keypad, no automatic wrap.
constexpr char kEnterSequence[] = "\x1b[?1049h\x1b[?1l\x1b>\x1b[?7l";
// Colours reset, the program's screen cleared (a terminal without an
// alternate screen is left clean, and tmux keeps none of it when the window
// was resized meanwhile), wrap on, cursor shape default, cursor shown, back
// to the shell's screen. The Linux console has its own cursor-shape sequence.
constexpr char kRestoreSequence[] = "\x1b[0m\x1b[2J\x1b[H\x1b[?7h\x1b[0 q\x1b[?25h\x1b[?1049l";
constexpr char kRestoreSequenceLinux[] = "\x1b[0m\x1b[2J\x1b[H\x1b[?7h\x1b[?0c\x1b[?25h\x1b[?1049l";

// Signals that end the process and faults: the terminal is given back, then
// the signal is handled as it was before.
constexpr std::array<int, 4> kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> kFaultSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What the handlers need, complete before any of them is installed.
struct State {
    int in_fd = -1;
    int out_fd = -1;
    termios saved{};
    termios raw{};
    // The restore sequence, and after it the request for the window's old
    // size when it was asked to grow; written whole before the handlers
    // may read it.
    std::array<char, 128> restore{};
    volatile std::size_t restore_length = 0;
    std::size_t plain_length = 0;  // the restore sequence without a size request
    int wake_read = -1;
    int wake_write = -1;
    volatile sig_atomic_t active = 0;  // the terminal is taken over
    volatile sig_atomic_t resized = 0;
    volatile sig_atomic_t continued = 0;
};

State g_state;
std::array<struct sigaction, NSIG> g_previous{};
std::array<bool, NSIG> g_installed{};
std::terminate_handler g_previous_terminate = nullptr;
bool g_exit_hook_registered = false;

void WriteAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;  // the terminal is gone: nothing more can be done
        }
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

// Async-signal-safe: only write() and tcsetattr().
void GiveBack() {
    const int saved_errno = errno;
    WriteAll(g_state.out_fd, g_state.restore.data(), g_state.restore_length);
    ::tcsetattr(g_state.in_fd, TCSANOW, &g_state.saved);
    errno = saved_errno;
}

void GiveBackOnce() {
    if (g_state.active) {
        g_state.active = 0;
        GiveBack();
    }
}

void OnEndingSignal(int signal_number, siginfo_t*, void*) {
    GiveBackOnce();
    ::sigaction(signal_number, &g_previous[signal_number], nullptr);
    // Held until this handler returns, then handled as before (by default:
    // the process ends with this signal).
    ::raise(signal_number);
}

void OnFault(int signal_number, siginfo_t* info, void*) {
    GiveBackOnce();
    ::sigaction(signal_number, &g_previous[signal_number], nullptr);
    // A signal sent by kill() or raise() (abort) is raised again; a real
    // fault recurs when this handler returns and is then handled as before.
    if (info == nullptr || info->si_code <= 0)
        ::raise(signal_number);
}

void Wake() {
    const int saved_errno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_state.wake_write, &byte, 1);
    errno = saved_errno;
}

void OnResize(int) {
    g_state.resized = 1;
    Wake();
}

void OnContinue(int) {
    g_state.continued = 1;
    Wake();
}

// Ctrl-Z cannot send it (input is raw), but kill -TSTP can: the shell gets
// its terminal back while the program is stopped.
void OnStop(int) {
    const int saved_errno = errno;
    if (g_state.active)
        GiveBack();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, nullptr);
    ::raise(SIGTSTP);  // the process stops when this handler returns
    errno = saved_errno;
}

void OnTerminate() {
    GiveBackOnce();
    if (g_previous_terminate != nullptr)
        g_previous_terminate();
    std::abort();
}

void AtExit() {
    GiveBackOnce();
}

struct sigaction Action(void (*handler)(int, siginfo_t*, void*), void (*simple_handler)(int)) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    for (int s : kEndingSignals)
        sigaddset(&action.sa_mask, s);
    sigaddset(&action.sa_mask, SIGWINCH);
    sigaddset(&action.sa_mask, SIGCONT);
    sigaddset(&action.sa_mask, SIGTSTP);
    if (handler != nullptr) {
        action.sa_sigaction = handler;
        action.sa_flags = SA_SIGINFO;
    } else {
        action.sa_handler = simple_handler;
        action.sa_flags = SA_RESTART;
    }
    return action;
}

// Installs a handler for `signal_number` unless the signal was ignored when
// the program started (nohup, a shell without job control).
void Install(int signal_number, void (*handler)(int, siginfo_t*, void*),
             void (*simple_handler)(int)) {
    struct sigaction previous {};
    if (::sigaction(signal_number, nullptr, &previous) != 0)
        return;
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN)
        return;
    const struct sigaction action = Action(handler, simple_handler);
    if (::sigaction(signal_number, &action, nullptr) != 0)
        return;
    g_previous[signal_number] = previous;
    g_installed[signal_number] = true;
}

void UninstallAll() {
    for (int s = 1; s < NSIG; ++s) {
        if (!g_installed[s])
            continue;
        ::sigaction(s, &g_previous[s], nullptr);
        g_installed[s] = false;
    }
}

// Raw input: every byte as it is typed, nothing echoed, nothing changed.
termios RawSettings(const termios& saved) {
    termios raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT                   // a break is not SIGINT
                                          | ICRNL                  // CR stays CR (Enter)
                                          | INLCR | IGNCR | INPCK  // no parity checking
                                          | ISTRIP                 // all eight bits
                                          | IXON);                 // Ctrl-S and Ctrl-Q are keys
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);                  // output bytes go out as written
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO      // nothing echoed
                                          | ICANON  // no line editing: byte by byte
                                          | IEXTEN  // Ctrl-V is a key
                                          | ISIG);  // Ctrl-C, Ctrl-Z, Ctrl-\ are keys
    raw.c_cc[VMIN] = 1;                             // read() is called only after poll() saw input
    raw.c_cc[VTIME] = 0;
    return raw;
}

}  // namespace

std::unique_ptr<TerminalMode> TerminalMode::Enter(int in_fd, int out_fd, bool linux_console) {
    if (g_state.active)
        return nullptr;
    if (!::isatty(in_fd) || !::isatty(out_fd))
        return nullptr;
    termios saved{};
    if (::tcgetattr(in_fd, &saved) != 0)
        return nullptr;
    int wake[2];
    if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0)
        return nullptr;

    g_state.in_fd = in_fd;
    g_state.out_fd = out_fd;
    g_state.saved = saved;
    g_state.raw = RawSettings(saved);
    const char* restore = linux_console ? kRestoreSequenceLinux : kRestoreSequence;
    g_state.restore_length = 0;
    std::memcpy(g_state.restore.data(), restore, std::strlen(restore));
    g_state.plain_length = std::strlen(restore);
    g_state.restore_length = g_state.plain_length;
    g_state.wake_read = wake[0];
    g_state.wake_write = wake[1];
    g_state.resized = 0;
    g_state.continued = 0;
    if (::tcsetattr(in_fd, TCSAFLUSH, &g_state.raw) != 0) {
        ::close(wake[0]);
        ::close(wake[1]);
        return nullptr;
    }
    g_state.active = 1;

    for (int s : kEndingSignals)
        Install(s, OnEndingSignal, nullptr);
    for (int s : kFaultSignals)
        Install(s, OnFault, nullptr);
    Install(SIGWINCH, nullptr, OnResize);
    Install(SIGCONT, nullptr, OnContinue);
    Install(SIGTSTP, nullptr, OnStop);
    g_previous_terminate = std::set_terminate(OnTerminate);
    if (!g_exit_hook_registered) {
        std::atexit(AtExit);
        g_exit_hook_registered = true;
    }
    WriteAll(out_fd, kEnterSequence, sizeof kEnterSequence - 1);
    return std::make_unique<TerminalMode>(Passkey{});
}

TerminalMode::~TerminalMode() {
    Restore();
}

void TerminalMode::Restore() {
    if (g_state.wake_read < 0)
        return;  // given back already
    if (g_state.active) {
        g_state.active = 0;
        WriteAll(g_state.out_fd, g_state.restore.data(), g_state.restore_length);
        // Keys typed after the program ended are not the shell's.
        ::tcsetattr(g_state.in_fd, TCSAFLUSH, &g_state.saved);
    }
    UninstallAll();
    std::set_terminate(g_previous_terminate);
    g_previous_terminate = nullptr;
    ::close(g_state.wake_read);
    ::close(g_state.wake_write);
    g_state.wake_read = -1;
    g_state.wake_write = -1;
}

void TerminalMode::GiveBackSize(int cols, int rows) {
    if (!g_state.active)
        return;
    // The size request goes after the plain restore sequence; once written,
    // the new length makes the handlers send it too.
    const std::size_t plain = g_state.plain_length;
    const int n = std::snprintf(g_state.restore.data() + plain, g_state.restore.size() - plain,
                                "\x1b[8;%d;%dt", rows, cols);
    if (n <= 0 || static_cast<std::size_t>(n) >= g_state.restore.size() - plain)
        return;
    g_state.restore_length = plain + static_cast<std::size_t>(n);
}

int TerminalMode::wake_fd() const {
    return g_state.wake_read;
}

void TerminalMode::DrainWake() {
    char buffer[64];
    while (::read(g_state.wake_read, buffer, sizeof buffer) > 0) {
    }
}

bool TerminalMode::TakeResized() {
    if (!g_state.resized)
        return false;
    g_state.resized = 0;
    return true;
}

bool TerminalMode::TakeContinued() {
    if (!g_state.continued)
        return false;
    g_state.continued = 0;
    return true;
}

void TerminalMode::Resume() {
    if (!g_state.active)
        return;
    ::tcsetattr(g_state.in_fd, TCSAFLUSH, &g_state.raw);
    WriteAll(g_state.out_fd, kEnterSequence, sizeof kEnterSequence - 1);
    // The stop handler put the default action back before the stop.
    if (g_installed[SIGTSTP]) {
        const struct sigaction stop = Action(nullptr, OnStop);
        ::sigaction(SIGTSTP, &stop, nullptr);
    }
}

}  // namespace platform::terminal
