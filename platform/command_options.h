// The options of a program's command line for scripts: each one "--name
// value" or "--name=value", each name at most once.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct CommandOption {
    std::string name;  // with its leading "--"
    std::string value;
};

struct SplitOptions {
    std::vector<CommandOption> options;  // in the order given
    // Empty when the arguments split; else the one line of bad usage: an
    // unknown argument, a name without its value, or a name given twice.
    std::string problem;
};

// Splits the arguments after the program's name into options. `known` says
// which names the program takes; the name is told before any value is
// looked for.
SplitOptions SplitCommandOptions(const std::vector<std::string>& args,
                                 const std::function<bool(const std::string&)>& known);

}  // namespace platform
