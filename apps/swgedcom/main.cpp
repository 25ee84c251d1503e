// SWGEDCOM: converts between the Stemwick genealogy database and GEDCOM.
#include "apps/version.h"
#include "gedcom/command_line.h"
#include "gedcom/converter_program.h"
#include "platform/program.h"

// Wraps the converter as a callback for platform::RunProgram, whose result becomes the exit
// status.
int main(int argc, char** argv) {
    // In the example the doubled backslashes leave \n in the text for the shell's printf to
    // expand, giving five input lines: C, C, an empty one, OUT.GED and Y.
    const platform::ProgramInfo info{
        "swgedcom", SW_VERSION,
        "SWGEDCOM converts between a Stemwick genealogy database (the DT4 files) and\n"
        "GEDCOM, the genealogy exchange format. \"C\" at its menu writes the whole\n"
        "database to a new GEDCOM file in the PAF 2.1 dialect; \"A\" adds everyone in\n"
        "a GEDCOM file of the PAF 2.0 or 2.1 dialect to the database and rebuilds its\n"
        "name index. The program asks for the data directory and the file name;\n"
        "one conversion per run. Example, exporting the database in the current\n"
        "directory without a terminal:\n\n"
        "    printf 'C\\nC\\n\\nOUT.GED\\nY\\n' | swgedcom"};
    // The version goes in twice, through info and through ConverterArguments; keep both on
    // SW_VERSION so they agree.
    return platform::RunProgram(argc, argv, info, gedcom::ConverterArguments(SW_VERSION),
                                [](platform::Pc& pc) { gedcom::RunConverter(pc); });
}
