// The terminal taken over for a full-screen run, and given back.
//
// Taking over: the terminal's settings are saved, input goes raw (no echo, no
// line editing, no signals from Ctrl-C or Ctrl-Z: those are keys), the
// alternate screen is entered, automatic wrapping at the right margin is
// switched off (so the bottom right cell can be written without scrolling),
// and the cursor keys and keypad are put in their normal modes.
//
// Giving back happens on every way out: when the session ends, at exit(),
// when the program terminates on an uncaught exception, and on the signals
// that end a process (SIGINT, SIGTERM, SIGHUP, SIGQUIT and the fault
// signals). A signal handler only writes the saved restore sequence, puts the
// saved settings back (both async-signal-safe) and lets the signal take its
// usual course. A window that was asked to grow is asked for its old size
// back in the same restore sequence. SIGTSTP gives the terminal back before the process stops;
// SIGCONT and SIGWINCH only note the event and wake the keyboard through a
// pipe: the redraw happens outside the handler.
#pragma once

#include <memory>

namespace platform::terminal {

class TerminalMode {
public:
    // Takes over the terminal with input on `in_fd` and output on `out_fd`.
    // Null when they are not a terminal or another session holds one. The
    // Linux console sets its cursor shape by its own sequence.
    static std::unique_ptr<TerminalMode> Enter(int in_fd, int out_fd, bool linux_console);

    ~TerminalMode();
    TerminalMode(const TerminalMode&) = delete;
    TerminalMode& operator=(const TerminalMode&) = delete;

    // Gives the terminal back; nothing happens the second time.
    void Restore();

    // The read end of the pipe that the SIGWINCH and SIGCONT handlers write
    // to; the keyboard waits on it with the terminal, then drains it.
    int wake_fd() const;
    void DrainWake();

    // Events noted by the signal handlers since the last call.
    bool TakeResized();
    bool TakeContinued();
    // After SIGCONT: raw input and the alternate screen again.
    void Resume();

    // The window was asked to change its size: giving the terminal back (on
    // every way out) also asks it to return to `cols` x `rows`.
    void GiveBackSize(int cols, int rows);

private:
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    explicit TerminalMode(Passkey) {}
};

}  // namespace platform::terminal
