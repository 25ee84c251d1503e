/*
 * Turns the arguments of a script's call into a checked ChartCommand, or into one line that says
 * what is wrong with them. ParseChartCommandLine has the platform split the arguments into pairs
 * of option and value, and TakeValue checks each pair and stores it. What depends on the whole
 * line, the two required options and the default width, is settled after the last pair, and the
 * limits and page widths are worked out from the finished settings. The first problem found ends
 * the parse. ChartArguments ties this parser and the help texts to RunChartCommand for the
 * program's start.
 */
#include "boxchart/chart_command_line.h"

#include <string_view>
#include <utility>

#include "boxchart/chart_command_run.h"
#include "console/number_value.h"
#include "database/fixed_text.h"
#include "platform/command_options.h"
#include "platform/cp437.h"

namespace boxchart {
namespace {

// The longest answer the person prompt's field holds, and the shortest name
// the search is started for.
constexpr std::size_t kLongestPersonText = 40;
constexpr std::size_t kShortestName = 3;

// Starts from a fresh result, so the half-filled command of a failed parse is not passed on.
ParsedChartCommandLine BadUsage(std::string problem) {
    ParsedChartCommandLine parsed;
    parsed.outcome = ParsedChartCommandLine::Outcome::BadUsage;
    parsed.problem = std::move(problem);
    return parsed;
}

bool IsKnownOption(const std::string& option) {
    // An option needs an entry here and a branch in TakeValue as well: the splitter asks this
    // list, and TakeValue returns an empty string, as for a value taken, for a name it has no
    // branch for.
    static const char* const kOptions[] = {"--chart",    "--output",         "--data",
                                           "--box-type", "--width",          "--generations",
                                           "--upper",    "--spouse-numbers", "--codes"};
    for (const char* known : kOptions) {
        if (option == known)
            return true;
    }
    return false;
}

// A whole number written with digits alone; none for anything else.
std::optional<int> Digits(const std::string& value) {
    // Four digits at most keep the number at 9999 or less, so it cannot overflow. Leading zeros
    // are taken: "0018" reads as 18. A sign or a blank gives none.
    if (value.empty() || value.size() > 4)
        return std::nullopt;
    int number = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

bool EndsWithTxt(const std::string& name) {
    if (name.size() < 4)
        return false;
    // The ending is compared in small letters, so "CHART.TXT" is accepted too.
    std::string ending = name.substr(name.size() - 4);
    for (char& c : ending) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return ending == ".txt";
}

// Reads one option's value into the command; an empty string when it is
// taken, else what is wrong with it.
std::string TakeValue(const std::string& option, const std::string& value, ChartCommand& command,
                      bool& width_given) {
    ChartSettings& settings = command.settings;
    // Shared by the three Y/N options. The flag changes only when the answer is good, and the
    // message names whichever option is being read.
    const auto yes_no = [&](bool& flag) -> std::string {
        if (value == "Y" || value == "y") {
            flag = true;
        } else if (value == "N" || value == "n") {
            flag = false;
        } else {
            return option + " takes Y or N, not '" + value + "'";
        }
        return "";
    };
    if (option == "--chart") {
        // Converted before it is measured: in code page 437 a character is one byte, while an
        // accented letter in UTF-8 takes two or more and would count too much against the 40.
        const std::string typed(database::TrimRight(platform::Utf8ToCp437(value)));
        if (typed.empty())
            return "--chart: the person is empty";
        if (typed.size() > kLongestPersonText) {
            return "--chart: the person is longer than " + std::to_string(kLongestPersonText) +
                   " characters";
        }
        // The length matters only for a text that does not read as a number: "7" passes as person
        // 7, while "Jo" and "0" are refused. The message shows the value as typed, in UTF-8.
        if (console::RoundedNumberValue(typed) == 0 && typed.size() < kShortestName) {
            return "--chart: '" + value + "' is no person number, and a name needs " +
                   std::to_string(kShortestName) + " characters at least";
        }
        command.person = typed;
    } else if (option == "--output") {
        if (value.empty())
            return "--output: the file name is empty";
        // An ending that is no picture format leaves picture empty, and that is how the run later
        // knows to write text; hence the check for .txt right after it.
        command.picture = PictureFormatOf(value);
        if (!command.picture && !EndsWithTxt(value))
            return "--output: the file name must end in .pdf, .svg, .png or .txt";
        command.output = value;
    } else if (option == "--data") {
        if (value.empty())
            return "--data: the directory is empty";
        command.data_dir = value;
    } else if (option == "--box-type") {
        // Comparing with the whole strings lets only one-character values through, so value[0] -
        // '0' below is 1 or 2.
        if (value != "1" && value != "2")
            return "--box-type takes 1 or 2, not '" + value + "'";
        settings.BoxType = value[0] - '0';
    } else if (option == "--width") {
        const std::optional<int> width = Digits(value);
        // Odd widths are refused because the box's top line is built from two equal halves and
        // would come out one column short.
        if (!width || *width < kNarrowestBox || *width > kWidestBox || *width % 2 != 0) {
            return "--width takes an even number from " + std::to_string(kNarrowestBox) + " to " +
                   std::to_string(kWidestBox) + ", not '" + value + "'";
        }
        settings.BoxWidth = *width;
        // Recorded apart from the value, since BoxWidth alone does not tell a typed width from a
        // default.
        width_given = true;
    } else if (option == "--generations") {
        const std::optional<int> generations = Digits(value);
        if (!generations || *generations < kFewestGenerations || *generations > kMostGenerations) {
            return "--generations takes a number from " + std::to_string(kFewestGenerations) +
                   " to " + std::to_string(kMostGenerations) + ", not '" + value + "'";
        }
        settings.generations = *generations;
    } else if (option == "--upper") {
        return yes_no(settings.upper_case);
    } else if (option == "--spouse-numbers") {
        return yes_no(settings.spouse_numbers);
    } else if (option == "--codes") {
        return yes_no(settings.code_numbers);
    }
    return "";
}

}  // namespace

ParsedChartCommandLine ParseChartCommandLine(const std::vector<std::string>& args) {
    ParsedChartCommandLine parsed;
    // The outcome stays Menu, its initial value.
    if (args.empty())
        return parsed;
    const platform::SplitOptions split = platform::SplitCommandOptions(args, IsKnownOption);
    if (!split.problem.empty())
        return BadUsage(split.problem);

    // The menu's default answers, unless an option gives another.
    ChartCommand& command = parsed.command;
    command.settings = ChartSettings{};
    bool width_given = false;
    bool chart_given = false;
    bool output_given = false;
    for (const auto& [option, value] : split.options) {
        chart_given = chart_given || option == "--chart";
        output_given = output_given || option == "--output";
        // The first value refused ends the loop, so only one problem is reported even when later
        // options are wrong too.
        if (std::string problem = TakeValue(option, value, command, width_given);
            !problem.empty()) {
            return BadUsage(problem);
        }
    }
    if (!chart_given)
        return BadUsage("give the person of the chart with --chart PERSON");
    if (!output_given)
        return BadUsage("give the file for the chart with --output FILE");
    // Waits for the end of the loop because the options come in any order: "--width 40 --box-type
    // 2" keeps 40, while "--box-type 2" alone gives 58.
    if (!width_given)
        command.settings.BoxWidth = command.settings.BoxType == 1 ? 30 : 58;
    // These two calls follow the default width, because they work on the settings as they stand
    // and would otherwise miss it.
    ComputeSectionLimits(command.settings);
    ComputePageWidths(command.settings);
    parsed.outcome = ParsedChartCommandLine::Outcome::Command;
    return parsed;
}

std::string ChartCommandLineUsage() {
    return "Usage: swbox [--help | --version]\n"
           "       swbox --chart PERSON --output FILE [--data DIR] [--box-type 1|2]\n"
           "             [--width N] [--generations N] [--upper Y|N]\n"
           "             [--spouse-numbers Y|N] [--codes Y|N]\n";
}

// The ranges and defaults are written out in this text, so a change to kNarrowestBox, kWidestBox,
// kFewestGenerations, kMostGenerations or the default widths has to be made here as well.
std::string ChartCommandLineHelp() {
    return "Without arguments swbox shows its menu. With --chart it writes one descendant\n"
           "chart to a file for a script: no screen, no questions, and exit status 0 done,\n"
           "1 failed (a line on standard error says why), 2 bad usage. It creates no other\n"
           "file: no FOPTIONS.DT4, no ALTKEYS.DT4. FILE and DIR are host paths.\n"
           "  --chart PERSON    a record number (\"12 Smith\" is person 12) or a name,\n"
           "                    found as the menu's search finds it: \"John Smith\",\n"
           "                    \"? Smith\" (every Smith), \"John ?\" (every John). The\n"
           "                    search raises only a to z to capitals, so a name typed\n"
           "                    with accented letters finds no one, as in the menu. A name\n"
           "                    that several persons match fails and lists them\n"
           "  --output FILE     FILE.pdf, FILE.svg or FILE.png: a picture of the chart,\n"
           "                    one page per section; FILE.txt: the chart as the menu's\n"
           "                    \"DISK as long lines\" writes it, in UTF-8 with LF line\n"
           "                    ends. FILE is replaced whole\n"
           "  --data DIR        the directory of the database files (default the data\n"
           "                    path of FOPTIONS.DT4 in the current directory, else the\n"
           "                    current directory)\n"
           "  --box-type T      1: name, dates and spouses (the default); 2: with places\n"
           "  --width N         each box N characters wide, even, 18 to 60 (default 30\n"
           "                    for box type 1, 58 for box type 2)\n"
           "  --generations N   2 to 6 generations (default 6)\n"
           "  --upper Y|N       descendants' names in capitals, spouses' in mixed case\n"
           "                    (default Y)\n"
           "  --spouse-numbers Y|N  which spouse produced which children (default N)\n"
           "  --codes Y|N       each box shows its person's record number (default N)\n"
           "Example, a PDF of the descendants of person 12:\n"
           "    swbox --chart 12 --output chart.pdf --data ~/family\n\n";
}

platform::ProgramArguments ChartArguments() {
    platform::ProgramArguments arguments;
    arguments.usage = ChartCommandLineUsage();
    arguments.options_help = ChartCommandLineHelp();
    arguments.parse = [](const std::vector<std::string>& args) {
        const ParsedChartCommandLine parsed = ParseChartCommandLine(args);
        // The parser only picks what is to be run. The command is captured by copy because parsed
        // is gone once this function returns, while the callback can be called after that.
        return platform::Chosen(parsed.outcome, parsed.problem,
                                [command = parsed.command](platform::CommandContext& context) {
                                    return RunChartCommand(command, context);
                                });
    };
    return arguments;
}

}  // namespace boxchart
