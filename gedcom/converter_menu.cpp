/*
 * Draws the converter's opening menu and turns the typed letter into the direction of the run,
 * drawing the menu again after an answer it does not know.
 */
#include "gedcom/converter_menu.h"

#include "gedcom/answers.h"

namespace gedcom {

namespace {

void ShowMenu(console::Console& console) {
    console.Clear();
    console.Locate(1, 21);
    console.Print("    SWGEDCOM Version 1.9 ");
    console.Locate(3, 3);
    console.PrintLine("A GEDCOM file is a file in a special format which can be read by other ");
    console.PrintLine("  genealogy programs.  You can exchange data with other people which use  ");
    console.PrintLine("  different computers or different programs.");
    console.Locate(8, 21);
    console.Print("C - Create a GEDCOM file   (export data)");
    console.Locate(9, 21);
    console.Print("A - Add GEDCOM file to Stemwick  (import data)");
    console.Locate(10, 21);
    console.Print("S - Stop");
    // Leaves the cursor below the choices, where the next output begins.
    console.Locate(13, 25);
}

}  // namespace

ConversionDirection ConverterMenu(console::Console& console) {
    for (;;) {
        ShowMenu(console);
        const std::string answer = Ask(console, "Choose a letter ");
        // The whole answer must be the one letter, in either case; an empty or longer answer falls
        // through to the beep.
        if (answer == "C" || answer == "c") {
            return ConversionDirection::Export;
        }
        if (answer == "A" || answer == "a") {
            return ConversionDirection::Import;
        }
        if (answer == "S" || answer == "s") {
            console.Locate(24, 1);
            console.NewLine();
            // EndProgram does not come back, so the beep is not reached after "S".
            console.pc().EndProgram();
        }
        console.Beep();
    }
}

}  // namespace gedcom
