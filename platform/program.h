// Running one of the programs on the host: the command line, the choice of
// back end, and the orderly end.
//
// The command line takes --help (what the program does and the host
// settings) and --version. A program that takes arguments of its own hands
// RunProgram a parser for them (ProgramArguments): it chooses the menu, a
// command that runs without a screen and returns the exit status, or bad
// usage. Without such a parser, or on bad usage, any other argument prints
// the help text (bad usage: a line saying what is wrong and the usage
// lines) and exits with status 2. When standard input is a terminal the program runs full
// screen on it; otherwise it runs headless: keys are read from standard input
// in the key script notation, pauses take no time, each line that scrolls off
// the top of the screen goes to standard output as UTF-8 text, and the final
// screen is written at the end. When the input runs out while the program
// waits for a key, it ends with a message on standard error and status 3.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/host_io.h"
#include "platform/host_settings.h"
#include "platform/pc.h"

namespace platform {

struct ProgramInfo {
    const char* name;     // "swbox"
    const char* version;  // "1.9"
    const char* summary;  // one paragraph on what the program does
};

// What a command given on the command line gets from the host.
struct CommandContext {
    HostSettings settings;  // from the environment
    HostIo& io;
    int output_fd;            // standard output
    bool errors_on_terminal;  // standard error is a terminal
    // Writes one line to standard error (the line end is added).
    std::function<void(std::string_view)> error_line;
    // Writes one line of progress to standard error as it stands.
    std::function<void(std::string_view)> progress_line;
    Date today;

    // A command that failed: `why` as its one line on standard error, and
    // the exit status of a failure, 1.
    int Fail(std::string_view why) const {
        error_line(why);
        return 1;
    }
};

// What the arguments after the program's name ask for.
struct ArgumentChoice {
    enum class Kind { Menu, Command, BadUsage };
    Kind kind = Kind::Menu;
    // Kind::Command: runs the command; returns the exit status.
    std::function<int(CommandContext&)> command;
    // Kind::BadUsage: what is wrong, one line.
    std::string problem;
};

// The choice a program's parser has made: `problem` is kept for bad usage
// alone, `command` for a command alone.
inline ArgumentChoice Chosen(ArgumentChoice::Kind kind, std::string problem,
                             std::function<int(CommandContext&)> command) {
    ArgumentChoice choice;
    choice.kind = kind;
    if (kind == ArgumentChoice::Kind::BadUsage)
        choice.problem = std::move(problem);
    if (kind == ArgumentChoice::Kind::Command)
        choice.command = std::move(command);
    return choice;
}

struct ProgramArguments {
    // Parses every argument after the program's name; --help and --version
    // are handled before it is called. Empty: the program takes none.
    std::function<ArgumentChoice(const std::vector<std::string>&)> parse;
    // The usage lines of --help and of bad usage (each ending in a line
    // end), and the text on the options after the summary.
    std::string usage;
    std::string options_help;
};

// Runs `body` on the host PC; returns the exit status.
int RunProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<void(Pc&)>& body);
// The same, for a program that takes arguments of its own.
int RunProgram(int argc, char** argv, const ProgramInfo& info, const ProgramArguments& arguments,
               const std::function<void(Pc&)>& body);

}  // namespace platform
