// sw_screendump: runs swbox or swgedcom on a key script, in a directory of
// the host, and writes the PC text screen as the program left it, with every
// cell's attribute byte, for the pictures of the user guide.
//
//   sw_screendump PROGRAM DIRECTORY SCREEN_FILE [options] < KEYS
//
//   PROGRAM        swbox or swgedcom
//   DIRECTORY      the start directory (drive C:); the program's files are
//                  read and written there as in a real run
//   SCREEN_FILE    receives the screen (layout below)
//   KEYS           the key script on standard input, in the notation of
//                  headless runs ({F9}, {Esc}, one line end per Enter)
//
//   --date=M/D/YYYY   the system date (default 3/5/1991), so that the
//                     pictures do not change from day to day
//   --printer=FILE    receives the bytes the program sent to LPT1
//   --mono            a monochrome display adapter
//   --drive=L:DIR     maps drive letter L to the host directory DIR
//
// The program runs on the scripted PC of the tests: the same code as the
// installed programs, with keys handed over as the program asks for them and
// pauses that take no time. It runs until it ends or the keys run out; the
// screen is taken at that moment, which is the screen a user sees while the
// program waits for the next key.
//
// SCREEN_FILE layout (4006 bytes): the 80 x 25 cells row by row as pairs of
// character and attribute byte (4000 bytes, as in the PC's text memory), then
// the border colour, the cursor row and column (1-based), whether the cursor
// is shown (0 or 1), and the cursor's first and last scan line.
//
// Exit status: 0 when the program ended by itself, 3 when the keys ran out,
// 1 when it stopped on a failure, 2 for a bad command line.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "boxchart/start_up.h"
#include "gedcom/converter_program.h"
#include "platform/key_script.h"
#include "platform/host_io.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
#include "platform/scripted.h"

namespace {

constexpr const char* kUsage =
    "usage: sw_screendump swbox|swgedcom DIRECTORY SCREEN_FILE [--date=M/D/YYYY]\n"
    "                     [--printer=FILE] [--mono] [--drive=L:DIR] < KEYS\n";

struct Options {
    std::string program;
    std::string directory;
    std::string screen_file;
    std::string printer_file;
    platform::Date date{3, 5, 1991};
    bool mono = false;
    std::array<std::string, 26> drives{};
};

std::optional<platform::Date> ParseDate(const std::string& text) {
    platform::Date date;
    char slash1 = 0, slash2 = 0;
    std::istringstream in(text);
    if (!(in >> date.month >> slash1 >> date.day >> slash2 >> date.year)) return std::nullopt;
    if (slash1 != '/' || slash2 != '/' || !in.eof()) return std::nullopt;
    return date;
}

std::optional<Options> ParseCommandLine(int argc, char** argv) {
    if (argc < 4) return std::nullopt;
    Options options;
    options.program = argv[1];
    options.directory = argv[2];
    options.screen_file = argv[3];
    if (options.program != "swbox" && options.program != "swgedcom") return std::nullopt;
    for (int i = 4; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--date=")) {
            auto date = ParseDate(std::string(arg.substr(7)));
            if (!date) return std::nullopt;
            options.date = *date;
        } else if (arg.starts_with("--printer=")) {
            options.printer_file = std::string(arg.substr(10));
        } else if (arg == "--mono") {
            options.mono = true;
        } else if (arg.starts_with("--drive=") && arg.size() > 10 && arg[9] == ':') {
            const char letter = arg[8];
            if (letter < 'A' || letter > 'Z') return std::nullopt;
            options.drives[static_cast<std::size_t>(letter - 'A')] = std::string(arg.substr(10));
        } else {
            return std::nullopt;
        }
    }
    return options;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

std::string ScreenBytes(const platform::Screen& screen) {
    std::string bytes;
    bytes.reserve(platform::kRows * platform::kCols * 2 + 6);
    for (const platform::Cell& cell : screen.page()) {
        bytes += static_cast<char>(cell.ch);
        bytes += static_cast<char>(cell.attr);
    }
    bytes += static_cast<char>(screen.border());
    bytes += static_cast<char>(screen.row());
    bytes += static_cast<char>(screen.col());
    bytes += static_cast<char>(screen.cursor_visible() ? 1 : 0);
    bytes += static_cast<char>(screen.cursor_start());
    bytes += static_cast<char>(screen.cursor_end());
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseCommandLine(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string keys{std::istreambuf_iterator<char>(std::cin),
                           std::istreambuf_iterator<char>()};
    if (auto parsed = platform::ParseKeyScript(keys); !parsed.ok()) {
        std::fprintf(stderr, "sw_screendump: %s in the keys\n", parsed.error().detail.c_str());
        return 2;
    }

    // The scripted PC of the tests, with the drives of the command line.
    platform::HostSettings settings = platform::HostSettings::Defaults(options->directory);
    for (std::size_t letter = 0; letter < 26; ++letter) {
        if (!options->drives[letter].empty()) settings.drives[letter] = options->drives[letter];
    }
    platform::Screen screen;
    platform::RecordingDisplay display;
    platform::ScriptedKeyboard keyboard;
    keyboard.Add(keys);
    platform::VirtualClock clock(options->date);
    platform::DosFileSystem files(settings, platform::RealHostIo());
    platform::Devices devices(settings, platform::RealHostIo());
    devices.CapturePort(1);
    platform::Bios bios;
    if (options->mono) bios.video_mode = platform::Bios::kMonochromeMode;
    platform::Pc pc(screen, display, keyboard, clock, files, devices, bios);

    int status = 0;
    try {
        if (options->program == "swbox") {
            boxchart::RunSwBox(pc);
        } else {
            gedcom::RunConverter(pc);
        }
    } catch (const platform::ProgramEnded&) {
        status = 0;
    } catch (const platform::InputEnded&) {
        status = 3;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "sw_screendump: %s stopped: %s\n", options->program.c_str(),
                     failure.what());
        status = 1;
    }

    if (!WriteFile(options->screen_file, ScreenBytes(screen))) {
        std::fprintf(stderr, "sw_screendump: cannot write %s\n", options->screen_file.c_str());
        return 1;
    }
    if (!options->printer_file.empty() &&
        !WriteFile(options->printer_file, devices.Captured(1))) {
        std::fprintf(stderr, "sw_screendump: cannot write %s\n", options->printer_file.c_str());
        return 1;
    }
    return status;
}
