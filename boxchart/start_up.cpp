// Start-up, the load point and the data path check.
#include "boxchart/start_up.h"

#include "boxchart/load_database.h"
#include "boxchart/unfinished_import.h"
#include "boxchart/main_menu.h"
#include "boxchart/output_file_name.h"
#include "console/fault_text.h"
#include "console/file_exists.h"
#include "options/derived_settings.h"
#include "options/first_run_setup.h"
#include "options/load_options.h"
#include "options/options_screens.h"

namespace boxchart {
namespace {

// A file error the program cannot get past: said, answered, and the end.
[[noreturn]] void StopOnFileError(SwBox& box, std::string_view what, const platform::Error& error) {
    StopWithMessage(box, {std::string(what) + console::FaultText(error.fault) + "."});
}

void TakeColours(SwBox& box) {
    const options::OptionsFile& o = box.options;
    box.editor.colours = console::FieldColours{
        o[options::Setting::FormF], o[options::Setting::FormB], o[options::Setting::DataF]};
}

}  // namespace

void RunSwBox(platform::Pc& pc) {
    console::Console con(pc);
    SwBox box(pc, con);
    StartUp(box);
    for (;;) {
        LoadPoint(box);
        RunMainMenu(box);
    }
}

void StartUp(SwBox& box) {
    console::Console& con = box.con;
    // The display. On a monochrome adapter the text mode has no colour;
    // the screen is 80 columns either way.
    box.MonochromeDisplay = box.pc.MonochromeDisplay();
    box.editor.cursors = console::CursorShapes::For(box.MonochromeDisplay);
    con.Colour(7, 0);
    con.Border(0);
    con.Locate(1, 1);
    con.ShowCursor(false);

    // The output starts at the printer, with a disk file named after today.
    box.OutputMode = OutputMode::Printer;
    box.OutputFileName = OutputFileNameFor(box.pc.Today());

    con.Clear();
    con.Locate(11, 33);
    con.Print("Box Tree Chart");

    // Whatever key ends the field goes on; what was typed is ignored.
    if (console::FileExists(box.pc.files(), options::kOptionsFileName) != console::kFileFound) {
        con.Locate(24, 1);
        con.Print("If you have only 1 disk drive, insert data disk now, then push enter to start");
        (void)console::EditField(con, box.editor, 24, 78, " ");
    } else {
        con.Locate(24, 30);
        con.Print("Push enter to start");
        (void)console::EditField(con, box.editor, 24, 50, " ");
        con.Locate(24, 2);
        con.Print(std::string(78, ' '));
    }
}

void LoadPoint(SwBox& box) {
    for (;;) {
        // The options, created first when the file is not complete.
        auto loaded = options::LoadOptions(box.pc.files(), box.options);
        if (!loaded.ok()) {
            StopOnFileError(box, "FOPTIONS.DT4 cannot be read: ", loaded.error());
        }
        if (!loaded.value()) {
            options::FirstRunSetup(box.con, box.options);
            continue;
        }
        TakeColours(box);
        box.PrinterLineEnd = options::PrinterLineEnd(box.options);
        box.editor.data_path = options::DataPathFromPathF(box.options.PathF);

        // A data path without the database sends the user to the options
        // screens, and the load point starts again.
        if (!CheckDataPath(box)) {
            options::RunOptionsScreens(box.con, box.editor);
            continue;
        }

        // Caps Lock and the first output device, as the options set them.
        options::ApplyCapsLockRule(box.options, box.pc.bios());
        box.OutputMode = options::FirstOutputMode(box.options, box.OutputMode.letter());

        // An import stopped half way is undone before the files open.
        UndoUnfinishedImport(box);
        const platform::Status database = LoadDatabase(box);
        if (!database.ok()) {
            // A file missing on a disk where it cannot be made: the load
            // gives its name.
            if (database.fault() == platform::Fault::NotFound) {
                StopWithMessage(box, {database.error().detail +
                                      " is missing and cannot be created on a write-protected disk."});
            }
            StopOnFileError(box, "The database files cannot be opened: ", database.error());
        }
        return;
    }
}

bool CheckDataPath(SwBox& box) {
    const std::string& path = box.DataPath();
    if (path.empty())
        return true;
    console::Console& con = box.con;
    // The path being checked, on row 24.
    con.Colour(7, 0);
    con.Locate(24, 2);
    con.Print("path=" + path);
    // Anything but "found", a drive that is not ready included, is missing.
    if (console::FileExists(box.pc.files(), path + "FAMLFILE.DT4") == console::kFileFound) {
        return true;
    }
    // Otherwise the user is asked to correct the path.
    con.NewLine();
    con.PrintLine("Directory or path does not exist or does not contain data files.");
    con.Print("Please correct PATH line on option screen 1.");
    con.Print("  Push enter ");
    (void)con.ReadLine();
    return false;
}

}  // namespace boxchart
