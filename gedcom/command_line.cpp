/*
 * Turns the program's arguments into one checked conversion command, or into a single line saying
 * what is wrong with them. The arguments are split into option and value pairs, the one direction
 * is found, and then each pair is checked against that direction and stored in the command. The
 * first problem met ends the parse. The parser, the help texts and a runner that carries the
 * finished command are handed to the program as one bundle; no conversion starts while parsing.
 */
#include "gedcom/command_line.h"

#include <map>
#include <string_view>
#include <utility>

#include "database/person_text_file.h"
#include "gedcom/command_run.h"
#include "gedcom/run_setup.h"
#include "platform/command_options.h"

namespace gedcom {
namespace {

// Starts from a new result instead of the caller's half-filled one, so a refused command line
// carries the default command and none of the values read before the problem.
ParsedCommandLine BadUsage(std::string problem) {
    ParsedCommandLine parsed;
    parsed.outcome = ParsedCommandLine::Outcome::BadUsage;
    parsed.problem = std::move(problem);
    return parsed;
}

// The options each direction takes besides its own.
bool TakenBy(ConversionDirection direction, const std::string& option) {
    // The data directory serves both directions. The direction options themselves are in neither
    // list, so callers test for them separately.
    if (option == "--data")
        return true;
    if (direction == ConversionDirection::Export)
        return option == "--format";
    return option == "--dialect" || option == "--date-format" || option == "--titles" ||
           option == "--notes" || option == "--report";
}

// The splitter's test for option names. It accepts an option of either direction, because the
// direction is not known until the split is done; a mismatch is reported later.
bool IsKnownOption(const std::string& option) {
    return option == "--export" || option == "--import" ||
           TakenBy(ConversionDirection::Export, option) ||
           TakenBy(ConversionDirection::Import, option);
}

// Reads one option's value into the command; an empty string when it is
// taken, else what is wrong with it.
std::string TakeValue(const std::string& option, const std::string& value,
                      ConversionCommand& command) {
    if (option == "--export" || option == "--import") {
        if (value.empty())
            return "the file name is empty";
        // Only the import refuses "-"; for an export it is stored like any other file name.
        if (option == "--import" && value == "-") {
            return "the import reads its file twice, so it cannot read standard input";
        }
        command.file = value;
    } else if (option == "--data") {
        if (value.empty())
            return "--data: the directory is empty";
        command.data_dir = value;
    } else if (option == "--format") {
        if (value == "5.5.1") {
            command.format = ExportFormat::Modern;
        } else if (value == "paf") {
            command.format = ExportFormat::Paf;
        } else {
            return "--format takes 5.5.1 or paf, not '" + value + "'";
        }
    } else if (option == "--dialect") {
        if (value == "2.0") {
            command.dialect = GedcomDialect::Paf20;
        } else if (value == "2.1") {
            command.dialect = GedcomDialect::Paf21;
        } else {
            return "--dialect takes 2.0 or 2.1, not '" + value + "'";
        }
    } else if (option == "--date-format") {
        // The length is tested first, so value[0] is read only when there is exactly one
        // character. "10" fails on length and "7" on range, while "4" passes and is stored as '4'
        // - '0' = 4.
        if (value.size() != 1 || value[0] < '0' || value[0] > '6') {
            return "--date-format takes a number from 0 to 6, not '" + value + "'";
        }
        command.date_format = value[0] - '0';
    } else if (option == "--titles") {
        // The numbers are the codes title_placement holds, so they must stay in step with that
        // field; drop is 0, not 4.
        static const std::map<std::string, int> placements = {
            {"before", 1}, {"after", 2}, {"occupation", 3}, {"drop", 0}};
        const auto found = placements.find(value);
        if (found == placements.end()) {
            return "--titles takes before, after, occupation or drop, not '" + value + "'";
        }
        command.title_placement = found->second;
    } else if (option == "--notes") {
        // The limit applies to the normalised form, which is also what is stored and what the
        // message quotes. An empty value is not refused here as it is for --data, since an empty
        // notes_dir means the data directory.
        const std::string dir = NormaliseMessageFileDir(value);
        if (dir.size() > kLongestMessageFileDir) {
            return "--notes: '" + dir + "' is longer than " + std::to_string(kLongestMessageFileDir) +
                   " characters";
        }
        command.notes_dir = dir;
    } else if (option == "--report") {
        if (value.empty())
            return "--report: the file name is empty";
        command.report_file = value;
    }
    // A name that matches no branch also ends here as taken, so a new option needs a branch above
    // as well as an entry in TakenBy.
    return "";
}

}  // namespace

// With no arguments the result keeps its default outcome, the menu.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    if (args.empty())
        return parsed;
    const platform::SplitOptions split = platform::SplitCommandOptions(args, IsKnownOption);
    if (!split.problem.empty())
        return BadUsage(split.problem);

    // The direction is settled in a pass of its own because options may come in any order: in
    // "--dialect 2.0 --import F" the dialect cannot be judged until --import is seen.
    int directions = 0;
    for (const auto& [option, value] : split.options) {
        if (option == "--export" || option == "--import") {
            ++directions;
            parsed.command.direction =
                option == "--export" ? ConversionDirection::Export : ConversionDirection::Import;
        }
    }
    // Refuses both none, as in "--data D" alone (0), and two, as in "--export A --import B" (2).
    if (directions != 1)
        return BadUsage("give one of --export FILE and --import FILE");
    for (const auto& [option, value] : split.options) {
        if (option != "--export" && option != "--import" &&
            !TakenBy(parsed.command.direction, option)) {
            // Every known option belongs to at least one direction, so one that this direction
            // does not take must be the other's: --format with --import gives "--format belongs to
            // --export".
            return BadUsage(option + " belongs to " +
                            (parsed.command.direction == ConversionDirection::Export ? "--import"
                                                                                     : "--export"));
        }
        if (std::string problem = TakeValue(option, value, parsed.command); !problem.empty()) {
            return BadUsage(problem);
        }
    }
    // Set only once every option has passed, so a Command outcome means the whole command was
    // checked.
    parsed.outcome = ParsedCommandLine::Outcome::Command;
    return parsed;
}

std::string CommandLineUsage() {
    return "Usage: swgedcom [--help | --version]\n"
           "       swgedcom --export FILE [--format 5.5.1|paf] [--data DIR]\n"
           "       swgedcom --import FILE [--dialect 2.0|2.1] [--date-format 0-6]\n"
           "                [--titles before|after|occupation|drop] [--notes DIR]\n"
           "                [--data DIR] [--report FILE]\n";
}

// The defaults and the limit of 18 characters are written out as text here, so a change to
// ConversionCommand's initial values or to kLongestMessageFileDir has to be made here too.
std::string CommandLineHelp() {
    return "Without arguments swgedcom shows its menu. With --export or --import it\n"
           "makes one conversion for a script: no questions, no pauses, and exit status\n"
           "0 done, 1 failed (one line on standard error says why; an import that fails\n"
           "leaves the database as it was), 2 bad usage. Progress goes to standard error\n"
           "when that is a terminal. FILE and DIR are host paths.\n"
           "  --export FILE     the whole database to FILE; \"-\" is standard output\n"
           "  --format F        5.5.1: GEDCOM 5.5.1 in UTF-8, everything the database\n"
           "                    holds (the default); paf: the menu's PAF 2.1 export\n"
           "  --import FILE     adds everyone in FILE (a regular file: it is read twice)\n"
           "  --dialect D       the file's PAF dialect, 2.0 or 2.1 (default 2.1)\n"
           "  --date-format N   2.0 files: the form dates are stored in, 0 to 6 as the\n"
           "                    menu lists them (default 2, 04 MAY 1954)\n"
           "  --titles T        where titles go: before or after the name, occupation\n"
           "                    (the default), or drop\n"
           "  --notes DIR       drive or directory of the person text files, as the\n"
           "                    menu's question takes it (A: or C:\\TXT, at most 18\n"
           "                    characters; default the data directory)\n"
           "  --report FILE     the file the import's report of what it could not keep\n"
           "                    is written to\n"
           "  --data DIR        the directory of the database files (default the\n"
           "                    current directory)\n\n";
}

platform::ProgramArguments ConverterArguments(std::string version) {
    platform::ProgramArguments arguments;
    arguments.usage = CommandLineUsage();
    arguments.options_help = CommandLineHelp();
    // Both lambdas hold copies, since they can run after the variables they came from are gone:
    // version is a parameter of this function, and parsed lives only for one call of the parser.
    arguments.parse = [version](const std::vector<std::string>& args) {
        const ParsedCommandLine parsed = ParseCommandLine(args);
        return platform::Chosen(
            parsed.outcome, parsed.problem,
            [command = parsed.command, version](platform::CommandContext& context) {
                return RunConversionCommand(command, context, version);
            });
    };
    return arguments;
}

}  // namespace gedcom
