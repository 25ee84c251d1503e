/*
 * Runs the import journal's recovery on the data path and turns its outcome into a return or an
 * end of the program. LoadPoint calls this after the data path check and before LoadDatabase, so a
 * return means that the database files may be opened. An import that was undone is reported on the
 * screen first, while a running import and one that cannot be undone both go to StopWithMessage
 * with status 1.
 */
#include "boxchart/unfinished_import.h"

#include <string>

#include "boxchart/main_menu.h"
#include "console/fault_text.h"
#include "database/import_journal.h"

namespace boxchart {
void UndoUnfinishedImport(SwBox& box) {
    const database::RecoveryResult found =
        database::RecoverUnfinishedImport(box.pc.files(), box.DataPath());
    switch (found.outcome) {
        case database::Recovery::NothingToDo:
            return;
        case database::Recovery::RolledBack: {
            console::Console& con = box.con;
            con.Colour(7, 0);
            con.Locate(24, 1);
            con.NewLine();
            con.PrintLine("An import into these files did not finish. It has been undone: the");
            con.Print("database files are as they were before it started.");
            con.Pause(3);
            con.Locate(24, 1);
            con.Print(std::string(79, ' '));
            // 79 blanks from column 1 end at column 79, one short of the row end.
            con.Locate(25, 1);
            con.Print(std::string(79, ' '));
            return;
        }
        case database::Recovery::ImportRunning:
            StopWithMessage(box,
                            {"Another program is importing into these database files right now.",
                             "Start again when it has finished."},
                            1);
        case database::Recovery::CannotRollBack:
            StopWithMessage(
                box,
                {"An import into these files did not finish, and it cannot be undone here:",
                 std::string(console::FaultText(found.error.fault)) +
                     ". The database files are not opened."},
                1);
    }
}

}  // namespace boxchart
