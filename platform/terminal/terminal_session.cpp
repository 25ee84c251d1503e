// Placeholder until the terminal back end exists: no terminal session, so
// programs run headless.
#include "platform/terminal_session.h"

namespace platform {

std::unique_ptr<TerminalSession> OpenTerminalSession(const HostSettings&) { return nullptr; }

}  // namespace platform
