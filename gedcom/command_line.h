// The converter's command line for scripts, beside the menu:
//
//   swgedcom --export FILE [--format 5.5.1|paf] [--data DIR]
//   swgedcom --import FILE [--dialect 2.0|2.1] [--date-format 0-6]
//            [--titles before|after|occupation|drop] [--notes DIR]
//            [--data DIR] [--report FILE]
//
// FILE and --data are host paths ("-" as the export's FILE is standard
// output); --notes is a drive or directory as the menu's question takes it,
// normalised the same way and no longer than the menu allows. Each option
// may be given once, as "--name value" or "--name=value".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gedcom/conversion_run.h"
#include "platform/program.h"

namespace gedcom {

enum class ExportFormat {
    Modern,  // GEDCOM 5.5.1 in UTF-8
    Paf,     // the menu's export, byte for byte
};

struct ConversionCommand {
    ConversionDirection direction = ConversionDirection::Export;
    std::string file;            // a host path; "-" is standard output
    std::string data_dir = ".";  // the host directory of the database
    ExportFormat format = ExportFormat::Modern;
    GedcomDialect dialect = GedcomDialect::Paf21;
    int date_format = 2;
    // As the menu's answer: 1 before the name, 2 after, 3 occupation, 0 drop.
    int title_placement = 3;
    // Normalised as the menu's answer; empty is the data directory.
    std::string notes_dir;
    // Where the import's report goes; empty for its usual place.
    std::string report_file;
};

struct ParsedCommandLine {
    using Outcome = platform::ArgumentChoice::Kind;  // Menu, Command or BadUsage
    Outcome outcome = Outcome::Menu;
    ConversionCommand command;
    std::string problem;  // BadUsage: one line
};

// Parses the arguments after the program's name (--help and --version are
// taken before). No arguments: the menu.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage lines and the options text of --help, within 80 columns.
std::string CommandLineUsage();
std::string CommandLineHelp();

// The command line's part of the program: the parser and what it runs.
// `version` goes into the header of a 5.5.1 export.
platform::ProgramArguments ConverterArguments(std::string version);

}  // namespace gedcom
