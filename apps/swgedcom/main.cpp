// SWGEDCOM: converts between the Stemwick genealogy database and GEDCOM.
#include "gedcom/converter_program.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    const platform::ProgramInfo info{
        "swgedcom", "1.9",
        "SWGEDCOM converts between a Stemwick genealogy database (the DT4 files) and\n"
        "GEDCOM, the genealogy exchange format. \"C\" writes the whole database to a\n"
        "new GEDCOM file in the PAF 2.1 dialect; \"A\" adds a GEDCOM file to the\n"
        "database. The program asks for the data directory and the file name;\n"
        "one conversion per run."};
    return platform::RunProgram(argc, argv, info,
                                [](platform::Pc& pc) { gedcom::RunConverter(pc); });
}
