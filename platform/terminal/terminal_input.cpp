// The bytes of a real terminal, waited for with poll().
#include "platform/terminal/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_mode.h"

namespace platform::terminal {
namespace {

class DescriptorInput : public TerminalInput {
public:
    DescriptorInput(int in_fd, TerminalMode* mode) : in_fd_(in_fd), mode_(mode) {}

    Waited Wait(int timeout_ms) override {
        struct pollfd fds[2] = {{in_fd_, POLLIN, 0}, {-1, POLLIN, 0}};
        nfds_t count = 1;
        if (mode_ != nullptr && mode_->wake_fd() >= 0) {
            fds[1].fd = mode_->wake_fd();
            count = 2;
        }
        Waited waited;
        const int ready = ::poll(fds, count, timeout_ms);
        if (ready < 0) {
            waited.host_event = true;  // a signal came: its event, if any, is noted
            return waited;
        }
        if (count == 2 && (fds[1].revents & POLLIN)) {
            mode_->DrainWake();
            waited.host_event = true;
        }
        // A descriptor that is not open counts as input: reading it ends the
        // input.
        waited.input = (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
        return waited;
    }

    bool Read(std::string& bytes) override {
        char buffer[4096];
        const ssize_t n = ::read(in_fd_, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
            return true;
        }
        // End of input, or the terminal hung up (EIO); an interrupted read
        // only brought nothing.
        return n < 0 && (errno == EINTR || errno == EAGAIN);
    }

    long long NowMs() override { return MonotonicMs(); }

private:
    int in_fd_;
    TerminalMode* mode_;
};

}  // namespace

std::unique_ptr<TerminalInput> OpenTerminalInput(int in_fd, TerminalMode* mode) {
    return std::make_unique<DescriptorInput>(in_fd, mode);
}

}  // namespace platform::terminal
