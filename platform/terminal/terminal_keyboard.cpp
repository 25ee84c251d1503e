// The keyboard on a real terminal.
#include "platform/terminal/terminal_keyboard.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/terminal/terminal_display.h"

namespace platform::terminal {

TerminalKeyboard::TerminalKeyboard(int in_fd, TerminalMode* mode, TerminalDisplay& display,
                                   int esc_ms)
    : TerminalKeyboard(OpenTerminalInput(in_fd, mode), display, esc_ms) {}

TerminalKeyboard::TerminalKeyboard(std::unique_ptr<TerminalInput> input, TerminalDisplay& display,
                                   int esc_ms)
    : input_(std::move(input)), display_(display), esc_ms_(std::max(esc_ms, 0)) {}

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
    const long long deadline = input_->NowMs() + std::max(milliseconds, 0);
    for (;;) {
        CheckEscTime();
        if (Ready() || ended_)
            return true;
        const long long left = deadline - input_->NowMs();
        if (left <= 0)
            return false;
        int wait = static_cast<int>(left);
        if (decoder_.incomplete())
            wait = std::min(wait, EscTimeLeft());
        Poll(wait);
    }
}

long long TerminalKeyboard::HeldSinceMs() const {
    // The held bytes are the last ones fed; the first of them came with the
    // oldest read that ends after it. Nothing held but the rest of an
    // overlong sequence still being dropped: the last read counts.
    const std::uint64_t first_held = fed_ - decoder_.held_bytes();
    for (const ReadMark& read : reads_) {
        if (read.end > first_held)
            return read.at_ms;
    }
    return last_read_ms_;
}

int TerminalKeyboard::EscTimeLeft() {
    const long long left = HeldSinceMs() + esc_ms_ - input_->NowMs();
    return left > 0 ? static_cast<int>(left) : 0;
}

void TerminalKeyboard::CheckEscTime() {
    while (decoder_.incomplete()) {
        if (!ended_ && EscTimeLeft() > 0)
            return;
        // The held bytes have waited the Esc time. Bytes waiting now were sent
        // before this look and may be the rest of the sequence (a program
        // busy elsewhere reads them late): they are fed first, and the held
        // bytes stand as they are only when nothing more is waiting.
        if (ended_ || !Poll(0)) {
            decoder_.Timeout();
            return;
        }
    }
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

void TerminalKeyboard::Feed(std::string_view bytes) {
    decoder_.Feed(bytes);
    fed_ += bytes.size();
    last_read_ms_ = input_->NowMs();
    reads_.push_back(ReadMark{fed_, last_read_ms_});
    const std::uint64_t first_held = fed_ - decoder_.held_bytes();
    while (!reads_.empty() && reads_.front().end <= first_held)
        reads_.pop_front();
}

bool TerminalKeyboard::Poll(int timeout_ms) {
    if (ended_)
        return false;
    const TerminalInput::Waited waited = input_->Wait(timeout_ms);
    if (waited.host_event)
        display_.HandleHostEvents();
    if (!waited.input)
        return false;
    std::string bytes;
    if (!input_->Read(bytes)) {
        ended_ = true;
        return true;
    }
    if (bytes.empty())
        return false;
    Feed(bytes);
    return true;
}

}  // namespace platform::terminal
