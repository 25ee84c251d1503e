// The display on a real terminal.
//
// Output is batched: a change of the screen is drawn at once only when at
// least 20 ms have passed since the last drawing; otherwise it waits for the
// next change, for the program to wait for a key or pause (Present), or for
// the keyboard's next look at the input. Each drawing is one write().
//
// A terminal smaller than 80 x 25 is asked once to grow (xterm's window
// size request, which tmux ignores); when it does, it is asked for its old
// size back when the terminal is given back. One that stays too small shows
// a plain notice, with a hint how to resize, instead of the screen until it
// is made large enough; the size is checked when the session starts and
// after every resize event.
//
// At the end the terminal's own screen is shown again, and the text of the
// program's last screen is written on it: its rows down to the last one
// that is not blank, trailing blanks removed, as UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "platform/display.h"
#include "platform/terminal/screen_painter.h"

namespace platform::terminal {

class TerminalMode;

class TerminalDisplay : public Display {
public:
    static constexpr int kBatchMs = 20;
    // How long a terminal asked to grow is given to do so.
    static constexpr int kGrowWaitMs = 150;

    // Draws on `out_fd`. `mode` (may be null) is the terminal taken over:
    // its resize and continue events are handled here, and Close gives it
    // back.
    TerminalDisplay(int out_fd, TerminalMode* mode, PainterOptions options);

    void Changed(const Screen& screen) override;
    void Present(const Screen& screen) override;
    void Beep() override;
    void Close(const Screen& screen) override;

    // Draws the last screen seen when a change waits longer than the batch
    // time; the keyboard calls this whenever it looks at the input.
    void FlushIfDue();
    // Resize and continue-after-stop events noted by the signal handlers:
    // the terminal's size is checked again and the screen drawn afresh.
    void HandleHostEvents();
    // The terminal was resized (or may have been): checks its size and
    // draws the screen, or the notice, afresh.
    void Resized();

    bool too_small() const { return too_small_; }
    std::uint64_t bytes_written() const { return bytes_written_; }
    std::uint64_t writes() const { return writes_; }

private:
    void Flush(const Screen& screen, std::string_view tail = {});
    void Send(const std::string& bytes);
    void ShowTooSmallNotice(int cols, int rows);
    // Asks a terminal `cols` x `rows` to grow to 80 x 25 at least; true when
    // it did.
    bool AskToGrow(int cols, int rows);

    int out_fd_;
    TerminalMode* mode_;
    ScreenPainter painter_;
    const Screen* last_screen_ = nullptr;
    std::uint64_t drawn_generation_ = 0;
    bool drawn_once_ = false;
    long long last_flush_us_ = 0;
    bool too_small_ = false;
    bool asked_to_grow_ = false;
    bool closed_ = false;
    bool output_gone_ = false;
    std::string buffer_;
    std::uint64_t bytes_written_ = 0;
    std::uint64_t writes_ = 0;
};

// The text a program's last screen leaves on the terminal after it ends:
// each row down to the last one that is not blank, as UTF-8 without its
// trailing blanks, followed by CR LF.
std::string FinalText(const Screen& screen);

// The monotonic clock in microseconds and milliseconds.
long long MonotonicUs();
long long MonotonicMs();

}  // namespace platform::terminal
