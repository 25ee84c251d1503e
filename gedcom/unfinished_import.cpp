/*
 * Settles what an earlier import left behind before the database files are opened. The recovery
 * call does the work on the files and returns an outcome; the code here turns it into messages and
 * either lets the converter go on or ends the program with status 1.
 */
#include "gedcom/unfinished_import.h"

#include <string>

#include "console/fault_text.h"
#include "database/import_journal.h"

namespace gedcom {

void UndoUnfinishedImport(Converter& converter) {
    console::Console& console = converter.console;
    const database::RecoveryResult found =
        database::RecoverUnfinishedImport(converter.files(), converter.run.DataPath);
    // Only the first two cases return to the caller. The other two need no break, because
    // EndProgram does not come back.
    switch (found.outcome) {
        case database::Recovery::NothingToDo:
            return;
        case database::Recovery::RolledBack:
            console.NewLine();
            console.PrintLine("An earlier import into these files did not finish. It has been undone:");
            console.PrintLine("the database files are as they were before it started.");
            console.Pause(3);
            return;
        case database::Recovery::ImportRunning:
            console.NewLine();
            console.Beep();
            console.PrintLine("Another program is importing into these database files right now.");
            console.PrintLine("Start again when it has finished.");
            console.Pause(3);
            console.pc().EndProgram(1);
        case database::Recovery::CannotRollBack:
            console.NewLine();
            console.Beep();
            console.PrintLine("An earlier import into these files did not finish, and it cannot be undone");
            console.PrintLine("here: " + std::string(console::FaultText(found.error.fault)) + ".");
            console.PrintLine("The database files are not opened.");
            // Path and file name are joined directly, so a DataPath that is not empty must already
            // end in its separator.
            console.PrintLine(converter.run.DataPath + std::string(database::kImportJournalFileName) +
                              " is kept, to undo it where the files can be written.");
            console.Pause(3);
            console.pc().EndProgram(1);
    }
}

}  // namespace gedcom
