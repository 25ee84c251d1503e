// The keyboard on a real terminal.
#include "platform/terminal/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_mode.h"

namespace platform::terminal {

TerminalKeyboard::TerminalKeyboard(int in_fd, TerminalMode* mode, TerminalDisplay& display,
                                   int esc_ms)
    : in_fd_(in_fd), mode_(mode), display_(display), esc_ms_(std::max(esc_ms, 0)) {}

bool TerminalKeyboard::KeyWaiting() {
    display_.FlushIfDue();
    Poll(0);
    CheckEscTime();
    return Ready() || ended_;
}

Key TerminalKeyboard::ReadKey() {
    for (;;) {
        CheckEscTime();
        if (Ready()) {
            const Key key = keys_.front();
            keys_.pop_front();
            return key;
        }
        if (ended_)
            throw InputEnded();
        Poll(decoder_.incomplete() ? EscTimeLeft() : -1);
    }
}

bool TerminalKeyboard::WaitForKey(int milliseconds) {
    const long long deadline = MonotonicMs() + std::max(milliseconds, 0);
    for (;;) {
        CheckEscTime();
        if (Ready() || ended_)
            return true;
        const long long left = deadline - MonotonicMs();
        if (left <= 0)
            return false;
        int wait = static_cast<int>(left);
        if (decoder_.incomplete())
            wait = std::min(wait, EscTimeLeft());
        Poll(wait);
    }
}

int TerminalKeyboard::EscTimeLeft() const {
    const long long left = last_input_ms_ + esc_ms_ - MonotonicMs();
    return left > 0 ? static_cast<int>(left) : 0;
}

void TerminalKeyboard::CheckEscTime() {
    if (decoder_.incomplete() && (ended_ || EscTimeLeft() == 0))
        decoder_.Timeout();
}

bool TerminalKeyboard::Ready() {
    while (std::optional<KeyEvent> event = decoder_.Next()) {
        if (event->IsMissing()) {
            display_.Beep();
        } else if (display_.too_small()) {
            // The window shows only the notice: a key typed now would answer a
            // prompt the user cannot see, so it beeps and is dropped.
            display_.Beep();
        } else {
            keys_.push_back(event->key);
        }
    }
    return !keys_.empty();
}

void TerminalKeyboard::Poll(int timeout_ms) {
    if (ended_)
        return;
    struct pollfd fds[2] = {{in_fd_, POLLIN, 0}, {-1, POLLIN, 0}};
    nfds_t count = 1;
    if (mode_ != nullptr && mode_->wake_fd() >= 0) {
        fds[1].fd = mode_->wake_fd();
        count = 2;
    }
    const int ready = ::poll(fds, count, timeout_ms);
    if (ready < 0) {
        // A signal came: its event (if any) is handled below.
        display_.HandleHostEvents();
        return;
    }
    if (count == 2 && (fds[1].revents & POLLIN)) {
        mode_->DrainWake();
        display_.HandleHostEvents();
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[4096];
        const ssize_t n = ::read(in_fd_, buffer, sizeof buffer);
        if (n > 0) {
            decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
            last_input_ms_ = MonotonicMs();
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            ended_ = true;  // end of input, or the terminal hung up (EIO)
        }
    } else if (fds[0].revents & POLLNVAL) {
        ended_ = true;
    }
}

}  // namespace platform::terminal
