// The host settings, read once from the environment.
#include "platform/host_settings.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {

// Only drive C and LPT1 are filled in. The drive index is the letter's distance from 'A', so C
// lands in slot 2; the other slots stay empty, which means not ready for a drive and no port for
// LPT2.
HostSettings HostSettings::Defaults(const std::string& start_dir) {
    HostSettings settings;
    settings.drives['C' - 'A'] = start_dir;
    settings.printers[0] = start_dir + "/LPT1.PRN";
    return settings;
}

HostSettings HostSettings::FromEnvironment() {
    // Stays in force when getcwd fails, for instance because the directory was removed; LPT1 then
    // goes to ./LPT1.PRN.
    std::string start_dir = ".";
    // Given a null buffer, getcwd allocates one with malloc, so the path is copied out and the
    // buffer released with free, not delete.
    if (char* cwd = ::getcwd(nullptr, 0)) {
        start_dir = cwd;
        std::free(cwd);
    }
    // The defaults go in first so that a variable found below simply overwrites its field. LPT1's
    // path is already built here, so SW_DRIVE_C moves drive C but not the printer file.
    HostSettings settings = Defaults(start_dir);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string name = std::string("SW_DRIVE_") + letter;
        // A variable that is set but empty still gives a non-null pointer, so an empty SW_DRIVE_C
        // makes C not ready instead of keeping the default.
        if (const char* value = std::getenv(name.c_str()))
            settings.drives[static_cast<std::size_t>(letter - 'A')] = value;
    }
    for (int port = 0; port < 2; ++port) {
        const std::string name = "SW_LPT" + std::to_string(port + 1);
        if (const char* value = std::getenv(name.c_str()))
            settings.printers[static_cast<std::size_t>(port)] = value;
    }
    if (const char* value = std::getenv("SW_ESC_MS")) {
        char* end = nullptr;
        const long ms = std::strtol(value, &end, 10);
        // The whole value must be a number from 0 to 10000: an empty value fails end != value,
        // "60ms" stops at the 'm', and an overflowing one is clamped by strtol to a limit outside
        // the range. A rejected value leaves esc_ms at its default.
        if (end != value && *end == '\0' && ms >= 0 && ms <= 10000)
            settings.esc_ms = static_cast<int>(ms);
    }
    if (const char* value = std::getenv("SW_PAPER"))
        settings.paper = value;
    // Any non-empty value counts, so NO_COLOR=0 also turns colour off.
    if (const char* value = std::getenv("NO_COLOR"))
        settings.no_color = *value != '\0';
    return settings;
}

const char* HostSettingsHelp() {
    return "Host settings (environment variables):\n"
           "  SW_DRIVE_A ... SW_DRIVE_Z  the host directory of that drive letter. C: is the\n"
           "                             directory the program was started in unless\n"
           "                             SW_DRIVE_C says otherwise; other letters are drives\n"
           "                             that are not ready until mapped.\n"
           "  SW_LPT1, SW_LPT2           where a printer port's bytes go: a file or device\n"
           "                             path, or |command to pipe them into a command (for\n"
           "                             example '|lp -o raw'). LPT1 defaults to appending\n"
           "                             to LPT1.PRN in the start directory; LPT2 is absent\n"
           "                             unless set; an empty value makes the port absent.\n"
           "                             pdf:, pdf| and png: print pages instead, each job\n"
           "                             on its own: pdf:FILE writes a PDF (FILE, then\n"
           "                             FILE-2, FILE-3, ... with the number before the\n"
           "                             extension), pdf|command pipes the PDF into a\n"
           "                             command (for example 'pdf|lp'), png:FILE writes\n"
           "                             one picture per page (FILE-1.png, FILE-2.png ...).\n"
           "  SW_ESC_MS                  milliseconds a lone Esc waits for the rest of a\n"
           "                             terminal key sequence (default 60).\n"
           "  SW_PAPER                   letter, a4 or legal: the paper of printed pages and\n"
           "                             chart pictures (default: the system's paper size,\n"
           "                             else letter).\n"
           "  NO_COLOR                   when set and not empty, behave as on a monochrome\n"
           "                             display.\n";
}

}  // namespace platform
