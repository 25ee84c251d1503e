// The full-screen back end on the terminal of standard input and output.
#include "platform/terminal_session.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_mode.h"

namespace platform {
namespace {

using terminal::PainterOptions;
using terminal::TerminalDisplay;
using terminal::TerminalKeyboard;
using terminal::TerminalMode;

class RealTerminalSession : public TerminalSession {
public:
    RealTerminalSession(std::unique_ptr<TerminalMode> mode, const HostSettings& settings,
                        PainterOptions options)
        : mode_(std::move(mode)),
          display_(STDOUT_FILENO, mode_.get(), options),
          keyboard_(STDIN_FILENO, mode_.get(), display_, settings.esc_ms) {}

    // The mode goes last: it gives the terminal back.
    ~RealTerminalSession() override = default;

    Display& display() override { return display_; }
    Keyboard& keyboard() override { return keyboard_; }

private:
    std::unique_ptr<TerminalMode> mode_;
    TerminalDisplay display_;
    TerminalKeyboard keyboard_;
};

// The Linux console ("linux", "linux-16color" ...) shapes its cursor by its
// own sequence.
bool IsLinuxConsole() {
    const char* term = std::getenv("TERM");
    return term != nullptr && std::strncmp(term, "linux", 5) == 0;
}

}  // namespace

std::unique_ptr<TerminalSession> OpenTerminalSession(const HostSettings& settings) {
    const bool linux_console = IsLinuxConsole();
    std::unique_ptr<TerminalMode> mode =
        TerminalMode::Enter(STDIN_FILENO, STDOUT_FILENO, linux_console);
    if (!mode)
        return nullptr;
    PainterOptions options;
    options.monochrome = settings.no_color;
    options.linux_console = linux_console;
    return std::make_unique<RealTerminalSession>(std::move(mode), settings, options);
}

}  // namespace platform
