/*
 * Shows the text for the chosen direction and lets the user stop before the set-up begins. Each
 * direction has its own table of screen lines, printed in order, and the question under it is the
 * same for both. Returning to the caller means that the user agreed to continue.
 */
#include "gedcom/explanation_screen.h"

#include <string_view>

#include "gedcom/answers.h"
#include "gedcom/stop_run.h"

namespace gedcom {

namespace {

// The mapping shown here has to agree with what Export::Person and Export::Marriage write, such as
// the fifth date and the date after marriage being left out. The 22 lines start at the top of a
// cleared screen, so the question lands on row 24 after the blank line; more lines would bring the
// heading closer to scrolling away.
constexpr std::string_view kExportText[] = {
    "                       CREATE A GEDCOM FILE",
    "This program can create a Gedcom file which can be read by PAF or any other",
    "program which is compatable with PAF 2.1 Gedcom files.  Some programs which",
    "read Gedcom files, expect the date to be in Type 1 or Type 2 format.  Read ",
    "DOC file about date types, and Appendix about KINUTIL which converts dates.",
    "",
    "         The default parameters are as follows:",
    "   - in Stemwick -      - in Gedcom file -",
    "",
    "   Birth information        >   Birth information",
    "   Date after birth         >   Christened information",
    "   Death information        >   Death information",
    "   Date after death         >   Buried information",
    "   Fifth date               >   not copied",
    "   Ref (below fifth date)   >   Ref Num",
    "   Occupation (last field)  >   Occupation",
    "",
    "   Marriage information     >   Marriage information",
    "   Date after marriage      >   not copied",
    "",
    "   Message lines (7)        >   Notes",
    "   Text files ($$)          >   Notes",
};

// These 21 lines put the question one row higher than the export's text does. An empty entry
// prints as a blank line.
constexpr std::string_view kImportText[] = {
    "This program will move data from a GEDCOM file to STEMWICK data files.",
    "",
    "This version will read a GEDCOM file created in PAF version 2.0 or 2.1 format.",
    "",
    "There will be a set of STEMWICK files which will get added to,",
    "and a GEDCOM formated file, which is the file being read.",
    "As people are read from the GEDCOM file and added to the STEMWICK set,",
    "they will have new numbers assigned.  If the STEMWICK files are ",
    "currently empty, then the numbering will start with 1.",
    "  ",
    "IT IS POSSIBLE TO MESS UP YOUR EXISTING FILES IF ANYTHING GOES WRONG ",
    "WITH THIS PROGRAM.  (Hardware, software, or disks full, etc.)",
    "",
    "THEREFORE:",
    "",
    "BE SURE TO HAVE BACKUP COPIES OF ALL EXISTING STEMWICK DATA FILES",
    "BEFORE PROCEEDING",
    "",
    "Everyone from the GEDCOM file will be added, and linked together.",
    "If you are adding to existing data files, use the ADD routine in KINHALL to ",
    "link to the previously existing data (using F8 or the peoples' numbers).  ",
};

}  // namespace

void ExplanationScreen(console::Console& console, ConversionDirection direction) {
    console.Clear();
    if (direction == ConversionDirection::Export) {
        for (std::string_view line : kExportText) {
            console.PrintLine(line);
        }
    } else {
        for (std::string_view line : kImportText) {
            console.PrintLine(line);
        }
    }
    console.NewLine();
    const std::string answer = Ask(console, "Type C to CONTINUE now or anything else to stop. ");
    // Anything but the single letter stops the run, an empty answer included. RunConverter goes on
    // to the set-up as soon as this function returns, so StopRun must not come back.
    if (answer != "C" && answer != "c") {
        StopRun(console);
    }
}

}  // namespace gedcom
