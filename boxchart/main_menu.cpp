// The main menu.
#include "boxchart/main_menu.h"

#include "boxchart/chart_run.h"
#include "options/derived_settings.h"
#include "options/epson_download.h"
#include "options/options_screens.h"

namespace boxchart {
namespace {

void PrintAt(console::Console& con, int row, int col, std::string_view text) {
    con.Locate(row, col);
    con.Print(text);
}

void PrintCount(console::Console& con, int row, int count, std::string_view what) {
    con.Locate(row, 3);
    con.PrintNumber(static_cast<long>(count));
    con.Print(what);
}

}  // namespace

// The colours are set before Clear so that the whole screen is cleared in them. DrawOutputArea
// comes last and does more than draw: it also sets OutputVerb and closes the output device.
void DrawMainMenu(SwBox& box) {
    console::Console& con = box.con;
    const console::FieldColours& colours = box.editor.colours;
    // The printer line end is worked out afresh each time the menu is drawn,
    // since the options may have changed since the last time.
    con.Colour(colours.FormF, colours.FormB);
    con.Border(colours.FormB);
    box.PrinterLineEnd = options::PrinterLineEnd(box.options);
    con.Clear();
    PrintAt(con, 12, 28, "B - Box tree printout");
    PrintAt(con, 13, 28, "E - Epson printer setup");
    PrintAt(con, 14, 28, "O - Options");
    PrintAt(con, 15, 28, "S - Stop");
    PrintCount(con, 21, box.counts.persons, "names in file");
    PrintCount(con, 22, box.counts.marriages, "marriages");
    PrintCount(con, 23, box.counts.messages, "message lines");
    PrintCount(con, 24, box.counts.locations, "locations");
    DrawOutputArea(box);
}

// Also called alone after F9, so it sets its own colours, and everything that depends on the
// output mode (label, verb, open channel) is brought up to date here.
void DrawOutputArea(SwBox& box) {
    console::Console& con = box.con;
    const console::FieldColours& colours = box.editor.colours;
    con.Colour(colours.FormF, colours.FormB);
    PrintAt(con, 22, 53, "Output will be sent to");
    // The labels differ in text and starting column, so columns 50 to 79 are blanked first;
    // otherwise part of the previous label could remain beside the new one.
    PrintAt(con, 23, 50, std::string(30, ' '));
    const OutputLabel label = OutputLabelOf(box.OutputMode.mode());
    PrintAt(con, 23, label.column, label.text);
    // The word the chart run puts before its first prompt.
    box.OutputVerb = OutputVerbOf(box.OutputMode.mode());
    PrintAt(con, 24, 51, "(Press F9 to change output)");
    // What the last chart run or printer test left open.
    (void)box.output.Close();
    // The information lines.
    PrintAt(con, 2, 31, "SWBOX version 4.5B");
    PrintAt(con, 3, 13, "This program is part of the Stemwick program set.");
    PrintAt(con, 4, 3, "The documentation for Stemwick is available in the file KINHALL.DOC");
    PrintAt(con, 5, 6, "The report is a maximum of 6 generations and 130 boxes horizontally");
    PrintAt(con, 6, 5, "All computers can DISPLAY the report.  When printing in regular mode,");
    PrintAt(con, 7, 6, "you may print graphic lines or substitute dashes and plus signs (+). ");
    PrintAt(con, 8, 3,
            "For sideways printing you will need a graphics printer (IBM Epson Star etc.)");
}

// The loop is left in two ways: "O" returns to the caller, and "S" ends the program inside Stop.
// Every other command comes back round to the field.
void RunMainMenu(SwBox& box) {
    DrawMainMenu(box);
    for (;;) {
        const console::EditOutcome edit = console::EditField(box.con, box.editor, 15, 50, " ");
        // F9 is looked at before the field's text, so anything typed when it is pressed is
        // ignored. Only the output area depends on the mode, so the rest of the menu is left
        // standing.
        if (edit.exit == console::EditExit::F9) {
            box.OutputMode.Step();
            DrawOutputArea(box);
            continue;
        }
        char command = edit.text[0];
        // Small letters are moved to capitals by their distance from 'a': 'b' is 98 - 97 + 65 =
        // 66, which is 'B'. Other characters pass unchanged.
        if (command >= 'a' && command <= 'z')
            command = static_cast<char>(command - 'a' + 'A');
        switch (command) {
            case 'S':
                // Stop is declared noreturn, so no break is needed and control cannot run on into
                // the chart case.
                Stop(box);
            case 'B':
                box.ChartRequest = 'B';
                ChartRun(box);
                // The full redraw brings back the menu screen, works out the printer line end
                // again and closes an output channel the run left open.
                DrawMainMenu(box);
                break;
            case 'E':
                // The dialogue is shown in the menu's colours, not in those the
                // command field was left in.
                box.con.Colour(box.editor.colours.FormF, box.editor.colours.FormB);
                options::EpsonDownloadDialogue(box.con);
                DrawMainMenu(box);
                break;
            case 'O':
                options::RunOptionsScreens(box.con, box.editor);
                return;
            default:
                box.con.Beep();
                break;
        }
    }
}

// EndProgram does not come back, so whatever has to be closed or restored must be done before it:
// first the output channel, then the database, then the screen's plain colours (7 on 0) and
// border.
void Stop(SwBox& box, int status) {
    console::Console& con = box.con;
    con.Locate(25, 1);
    (void)box.output.Close();
    box.database.reset();
    con.Colour(7, 0);
    con.Border(0);
    con.Locate(24, 1);
    box.pc.EndProgram(status);
}

// The output channel and the database stay open while the message waits for Enter; Stop closes
// them afterwards. What is typed at the prompt is ignored.
void StopWithMessage(SwBox& box, std::initializer_list<std::string_view> lines, int status) {
    console::Console& con = box.con;
    con.Colour(7, 0);
    con.Locate(24, 1);
    con.NewLine();
    for (const std::string_view line : lines)
        con.PrintLine(line);
    box.pc.Beep();
    con.Print("Push enter to stop ");
    (void)con.ReadLine();
    Stop(box, status);
}

}  // namespace boxchart
