/*
 * Runs one interactive conversion: a single Converter takes the menu's choice and the set-up's
 * answers and is then handed to the export or the import.
 */
#include "gedcom/converter_program.h"

#include "console/console.h"
#include "gedcom/converter.h"
#include "gedcom/converter_menu.h"
#include "gedcom/explanation_screen.h"
#include "gedcom/export_gedcom.h"
#include "gedcom/import_gedcom.h"
#include "gedcom/run_setup.h"

namespace gedcom {

void RunConverter(platform::Pc& pc) {
    console::Console console(pc);
    Converter converter(console);
    converter.run.Direction = ConverterMenu(console);
    ExplanationScreen(console, converter.run.Direction);
    RunSetup(converter);
    if (converter.run.Direction == ConversionDirection::Export) {
        // This call does not return, so the import below runs only for the other direction.
        ExportGedcom(converter);
    }
    ImportGedcom(converter);
}

}  // namespace gedcom
