#include "boxchart/unfinished_import.h"

#include <string>

#include "boxchart/main_menu.h"
#include "console/fault_text.h"
#include "database/import_journal.h"

namespace boxchart {
namespace {

// Two lines at the foot of the screen; the program stops after Enter.
[[noreturn]] void StopWith(SwBox& box, const std::string& first, const std::string& second) {
    console::Console& con = box.con;
    con.Colour(7, 0);
    con.Locate(24, 1);
    con.NewLine();
    con.PrintLine(first);
    con.PrintLine(second);
    box.pc.Beep();
    con.Print("Push enter to stop ");
    (void)con.ReadLine();
    Stop(box, 1);
}

}  // namespace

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
            con.Locate(25, 1);
            con.Print(std::string(79, ' '));
            return;
        }
        case database::Recovery::ImportRunning:
            StopWith(box, "Another program is importing into these database files right now.",
                     "Start again when it has finished.");
        case database::Recovery::CannotRollBack:
            StopWith(box,
                     "An import into these files did not finish, and it cannot be undone here:",
                     std::string(console::FaultText(found.error.fault)) +
                         ". The database files are not opened.");
    }
}

}  // namespace boxchart
