// The options screens: for now screen 1's data path field alone.
#include "options/options_screens.h"

#include "options/load_options.h"
#include "options/options_file.h"
#include "options/save_options.h"

namespace options {

void RunOptionsScreens(console::Console& con, console::EditorState& editor) {
    auto read = ReadOptionsAnyLength(con.pc().files());
    if (!read.ok()) {
        con.Colour(7, 0);
        con.Locate(24, 1);
        con.NewLine();
        con.Print("The options file FOPTIONS.DT4 cannot be read.  Push enter ");
        (void)con.ReadLine();
        return;
    }
    OptionsFile working = read.value();
    editor.colours = console::FieldColours{7, 0, 7};

    con.Colour(7, 0);
    con.Border(0);
    con.Clear();
    con.ShowCursor(false);
    con.Locate(1, 20);
    con.Print("Options - Screen 1");
    con.Locate(17, 1);
    con.Print("Path for .DT4 data files . . . .");
    con.Locate(17, 36);
    con.Print(working.PathF);
    con.Locate(24, 2);
    con.Print("Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change");

    for (;;) {
        const console::EditOutcome edit = console::EditField(con, editor, 17, 36, working.PathF);
        working.SetPathF(edit.text);
        if (edit.exit == console::EditExit::F1)
            break;
    }

    // Accepting: row 25 blanked, the edited colours in effect, then saved.
    con.Colour(7, 0);
    con.Locate(25, 1);
    con.Print(std::string(79, ' '));
    editor.colours = console::FieldColours{working[Setting::FormF], working[Setting::FormB],
                                           working[Setting::DataF]};
    SaveOptionsOrStop(con, working);
}

}  // namespace options
