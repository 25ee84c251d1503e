// The converter's program-wide state: the console it talks through, the
// decisions of the run and the files it has open. One of these exists per
// run and is handed by reference to every stage.
#pragma once

#include "console/console.h"
#include "database/database_files.h"
#include "gedcom/conversion_run.h"
#include "platform/dos_files.h"

namespace gedcom {

struct Converter {
    explicit Converter(::console::Console& screen) : console(screen) {}

    platform::DosFileSystem& files() { return console.pc().files(); }

    ::console::Console& console;
    ConversionRun run;
    database::Database database;
    platform::TextWriter gedcom_out;  // the export's GEDCOM file
    platform::TextReader gedcom_in;   // the import's GEDCOM file
};

}  // namespace gedcom
