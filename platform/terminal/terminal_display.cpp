// The display on a real terminal: batched, changed cells only.
#include "platform/terminal/terminal_display.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/terminal/terminal_mode.h"

namespace platform::terminal {

long long MonotonicUs() {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

long long MonotonicMs() {
    return MonotonicUs() / 1000;
}

TerminalDisplay::TerminalDisplay(int out_fd, TerminalMode* mode, PainterOptions options)
    : Display(true), out_fd_(out_fd), mode_(mode), painter_(options) {
    Resized();
}

void TerminalDisplay::Changed(const Screen& screen) {
    last_screen_ = &screen;
    HandleHostEvents();
    if (drawn_once_ && screen.generation() == drawn_generation_)
        return;
    if (MonotonicUs() - last_flush_us_ < kBatchMs * 1000LL)
        return;
    Flush(screen);
}

void TerminalDisplay::Present(const Screen& screen) {
    last_screen_ = &screen;
    HandleHostEvents();
    Flush(screen);
}

void TerminalDisplay::Beep() {
    // The screen as it is at the beep, and the bell, in one write.
    if (last_screen_ != nullptr) {
        Flush(*last_screen_, "\a");
    } else {
        Send("\a");
    }
}

void TerminalDisplay::Close(const Screen& screen) {
    if (closed_)
        return;
    Present(screen);
    closed_ = true;
    if (mode_ == nullptr)
        return;
    mode_->Restore();
    // The alternate screen is gone with the program's last screen: its text
    // is written again on the shell's screen, so the last messages (a
    // summary, an error) can still be read after the program has ended.
    Send(FinalText(screen));
}

std::string FinalText(const Screen& screen) {
    const int last = screen.LastTextRow();
    std::string out;
    for (int row = 1; row <= last; ++row) {
        out += screen.RowText(row);
        // A carriage return too: the shell's own settings may not add one.
        out += "\r\n";
    }
    return out;
}

void TerminalDisplay::FlushIfDue() {
    if (last_screen_ == nullptr)
        return;
    Changed(*last_screen_);
}

void TerminalDisplay::HandleHostEvents() {
    if (mode_ == nullptr || closed_)
        return;
    const bool continued = mode_->TakeContinued();
    if (continued) {
        mode_->Resume();
        // The terminal was given back before the stop, with the cursor shown
        // in its default shape: the program's cursor is set again.
        painter_.ForgetCursor();
    }
    if (mode_->TakeResized() || continued)
        Resized();
}

void TerminalDisplay::Resized() {
    if (closed_)
        return;
    struct winsize size {};
    int cols = kCols;
    int rows = kRows;
    // Output that is not a terminal (a test's pipe) counts as large enough.
    if (::ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        cols = size.ws_col;
        rows = size.ws_row;
    }
    painter_.Invalidate();
    if ((cols < kCols || rows < kRows) && AskToGrow(cols, rows)) {
        cols = std::max(cols, kCols);
        rows = std::max(rows, kRows);
    }
    if (cols < kCols || rows < kRows) {
        ShowTooSmallNotice(cols, rows);
        return;
    }
    too_small_ = false;
    if (last_screen_ != nullptr)
        Flush(*last_screen_);
}

bool TerminalDisplay::AskToGrow(int cols, int rows) {
    // Asked once, and only of a terminal taken over (it gives the size back).
    if (mode_ == nullptr || asked_to_grow_)
        return false;
    asked_to_grow_ = true;
    const int want_cols = std::max(cols, kCols);
    const int want_rows = std::max(rows, kRows);
    Send("\x1b[8;" + std::to_string(want_rows) + ";" + std::to_string(want_cols) + "t");
    // A terminal that honours the request answers within a few milliseconds;
    // one that ignores it (tmux, xterm without window operations) keeps its
    // size and gets the notice after this short wait.
    const long long until = MonotonicMs() + kGrowWaitMs;
    while (MonotonicMs() < until) {
        struct winsize size {};
        if (::ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_col >= want_cols &&
            size.ws_row >= want_rows) {
            mode_->GiveBackSize(cols, rows);
            return true;
        }
        struct timespec pause {
            0, 5 * 1000 * 1000
        };
        ::nanosleep(&pause, nullptr);
    }
    return false;
}

void TerminalDisplay::ShowTooSmallNotice(int cols, int rows) {
    too_small_ = true;
    // Short lines: wrapping is off, and the window may be narrow.
    std::string notice = "\x1b[0m\x1b[?25l\x1b[2J\x1b[H";
    notice += "Window too small:\r\n";
    notice += std::to_string(cols) + " x " + std::to_string(rows) + ",\r\n";
    notice += "needs 80 x 25.\r\n";
    notice += "Please enlarge it:\r\n";
    notice += "drag its corner, or\r\n";
    notice += "set the size in the\r\n";
    notice += "terminal's menu. In\r\n";
    notice += "tmux, Ctrl-B then\r\n";
    notice += ":set status off\r\n";
    notice += "gives back a row.";
    Send(notice);
}

void TerminalDisplay::Flush(const Screen& screen, std::string_view tail) {
    if (closed_)
        return;
    buffer_.clear();
    if (!too_small_) {
        painter_.Paint(screen, buffer_);
        drawn_generation_ = screen.generation();
        drawn_once_ = true;
    }
    buffer_ += tail;
    last_flush_us_ = MonotonicUs();
    if (!buffer_.empty())
        Send(buffer_);
}

void TerminalDisplay::Send(const std::string& bytes) {
    if (output_gone_)
        return;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(out_fd_, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                struct pollfd out {
                    out_fd_, POLLOUT, 0
                };
                ::poll(&out, 1, -1);
                continue;
            }
            output_gone_ = true;  // hung up: nothing can be shown any more
            return;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    bytes_written_ += bytes.size();
    ++writes_;
}

}  // namespace platform::terminal
