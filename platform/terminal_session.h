// The full-screen back end on a real terminal: a display that draws the
// screen model and a keyboard that decodes the terminal's key sequences.
#pragma once

#include <memory>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/host_settings.h"
#include "platform/keyboard.h"

namespace platform {

class TerminalSession {
public:
    virtual ~TerminalSession() = default;
    virtual Display& display() = 0;
    virtual Keyboard& keyboard() = 0;
};

// Takes over the terminal on standard input and output (raw input, the
// alternate screen). Returns null when no terminal can be used; the terminal
// is restored when the session goes away, and on signals.
std::unique_ptr<TerminalSession> OpenTerminalSession(const HostSettings& settings);

}  // namespace platform
