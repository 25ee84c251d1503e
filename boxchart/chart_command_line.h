// The chart program's command line for scripts, beside the menu:
//
//   swbox --chart PERSON --output FILE [--data DIR] [--box-type 1|2]
//         [--width N] [--generations N] [--upper Y|N]
//         [--spouse-numbers Y|N] [--codes Y|N]
//
// PERSON is typed as at the menu's person prompt: a text that reads as a
// number is that person's record number ("12 Smith" is person 12), any
// other text of 3 characters or more is a name for the person search. It
// arrives in UTF-8 and is held in code page 437, at most 40 characters as
// the prompt's field, trailing blanks removed. FILE ends in .pdf, .svg or
// .png (a picture) or .txt (the long-lines text in UTF-8). The chart
// options default to the menu's default answers; --width without a value
// of its own is 30 for box type 1 and 58 for box type 2. Each option may
// be given once, as "--name value" or "--name=value".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "boxchart/chart_picture.h"
#include "boxchart/chart_settings.h"
#include "boxchart/print_array.h"
#include "platform/program.h"

namespace boxchart {

inline constexpr int kNarrowestBox = 18;
inline constexpr int kWidestBox = 60;
inline constexpr int kFewestGenerations = 2;

struct ChartCommand {
    std::string person;  // code page 437, without trailing blanks
    std::string output;  // a host path
    // The picture FILE asks for; none: the long-lines text.
    std::optional<PictureFormat> picture;
    // The host directory of the database; empty: the data path of the
    // options file when there is one, else the current directory.
    std::string data_dir;
    // The answers, with the section limits and page widths worked out.
    ChartSettings settings;
};

struct ParsedChartCommandLine {
    using Outcome = platform::ArgumentChoice::Kind;  // Menu, Command or BadUsage
    Outcome outcome = Outcome::Menu;
    ChartCommand command;
    std::string problem;  // BadUsage: one line
};

// Parses the arguments after the program's name (--help and --version are
// taken before). No arguments: the menu.
ParsedChartCommandLine ParseChartCommandLine(const std::vector<std::string>& args);

// The usage lines and the options text of --help, within 80 columns.
std::string ChartCommandLineUsage();
std::string ChartCommandLineHelp();

// The command line's part of the program: the parser and what it runs.
platform::ProgramArguments ChartArguments();

}  // namespace boxchart
