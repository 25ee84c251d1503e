// Where the terminal keyboard's bytes come from, and the clock it times the
// Esc wait by.
//
// On a real terminal the bytes are read from the terminal's descriptor, with
// poll() waiting on it and on the wake-up pipe of the signal handlers
// (resize, continue after a stop); the clock is the monotonic clock. Tests
// put a scripted source with a clock of their own in its place.
#pragma once

#include <memory>
#include <string>

namespace platform::terminal {

class TerminalMode;

class TerminalInput {
public:
    struct Waited {
        bool input = false;       // bytes are waiting, or the input has ended
        bool host_event = false;  // a resize or continue may have come
    };

    virtual ~TerminalInput() = default;
    // Waits up to `timeout_ms` (-1: no limit, 0: only a look) for bytes or a
    // host event.
    virtual Waited Wait(int timeout_ms) = 0;
    // Appends the bytes waiting (at most one read's worth) to `bytes`; false
    // when the input has ended (end of file, the terminal hung up).
    virtual bool Read(std::string& bytes) = 0;
    // Milliseconds of a clock that only goes forward.
    virtual long long NowMs() = 0;
};

// The terminal on `in_fd`; `mode` (may be null) supplies the wake-up pipe.
std::unique_ptr<TerminalInput> OpenTerminalInput(int in_fd, TerminalMode* mode);

}  // namespace platform::terminal
