// The host settings of the PC layer. The programs' own logic reads no
// arguments and no environment: only this layer does, once at start.
//
//   SW_DRIVE_A ... SW_DRIVE_Z   a host directory for that drive letter
//                               (C: defaults to the start directory; other
//                               letters are drives that are not ready)
//   SW_LPT1, SW_LPT2            a file or device path, or "|command" to pipe
//                               the printer bytes into a command, or
//                               "pdf:PATH", "pdf|command", "png:PATH" to print
//                               the pages of each job as a PDF or PNG files;
//                               LPT1 defaults to appending to LPT1.PRN in the
//                               start directory, LPT2 to no port at all
//   SW_ESC_MS                   how long a lone Esc waits for the rest of a key
//                               sequence, in milliseconds (default 60)
//   SW_PAPER                    letter, a4 or legal: the virtual printer's and
//                               the chart pictures' paper (default: the
//                               system's paper size, else letter)
//   NO_COLOR                    present: the display reports a monochrome
//                               adapter
#pragma once

#include <array>
#include <optional>
#include <string>

namespace platform {

struct HostSettings {
    // Host directory of each drive letter A..Z; empty = drive not ready.
    std::array<std::string, 26> drives{};
    // Destination of LPT1 and LPT2: a path, "|command", or empty for no port.
    std::array<std::string, 2> printers{};
    int esc_ms = 60;
    // SW_PAPER as given; empty when not set (see platform/printer/paper.h).
    std::string paper;
    bool no_color = false;

    // Defaults for a program started in `start_dir`: C: is that directory,
    // LPT1 appends to LPT1.PRN there.
    static HostSettings Defaults(const std::string& start_dir);
    // Defaults, then the environment variables above.
    static HostSettings FromEnvironment();
};

// The help text of the settings, shared by both programs' --help.
const char* HostSettingsHelp();

}  // namespace platform
