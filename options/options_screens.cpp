// The options screens: screen 1 (colours, captions, data path), screen 2
// (printer settings and the printer test), then the save.
#include "options/options_screens.h"

#include <memory>
#include <string>

#include "console/screen_image.h"
#include "options/load_options.h"
#include "options/options_fields.h"
#include "options/options_file.h"
#include "options/options_form.h"
#include "options/options_screen_images.h"
#include "options/printer_test.h"
#include "options/save_options.h"
#include "platform/devices.h"

namespace options {
namespace {

// The colours of the forms: grey text on black, fields black on grey while
// they are edited.
constexpr console::FieldColours kFormColours{7, 0, 7};
constexpr int kParenthesesColour = 3;

void WriteNumber(console::Console& con, int row, int col, int value) {
    con.Locate(row, col);
    con.PrintNumber(static_cast<long>(value));
}

void WriteText(console::Console& con, int row, int col, std::string_view text) {
    con.Locate(row, col);
    con.Print(text);
}

// The image can only fail to unpack when the program's own data is damaged;
// the values and fields still work without it.
void ShowImage(console::Console& con, console::ScreenImage image) {
    (void)console::DrawScreenImage(image, con);
}

// --- screen 1 ---------------------------------------------------------------

void ShowScreen1(console::Console& con, const OptionsFile& o) {
    ShowImage(con, OptionsScreen1Image());
    con.Colour(7, 0);
    WriteNumber(con, 3, 35, o[Setting::FormF]);
    WriteNumber(con, 4, 35, o[Setting::DataF]);
    WriteNumber(con, 5, 35, o[Setting::FormB]);
    WriteNumber(con, 6, 35, o[Setting::Date]);
    WriteText(con, 7, 36, o[Caption::Othr1]);
    WriteText(con, 8, 36, o[Caption::Othr2]);
    WriteText(con, 9, 36, o[Caption::Othr3]);
    WriteText(con, 10, 36, o[Caption::Othr4]);
    WriteText(con, 11, 34, o[Caption::Othr5]);
    WriteText(con, 12, 36, o[Caption::OthrM]);
    WriteNumber(con, 13, 35, o[Setting::CHECK]);
    WriteNumber(con, 14, 35, o[Setting::Clock]);
    WriteNumber(con, 15, 35, o[Setting::Caplk]);
    WriteNumber(con, 16, 35, o[Setting::Efcts]);
    WriteText(con, 17, 36, o.PathF);
}

void RunScreen1(OptionsForm& form) {
    ShowScreen1(form.con, form.working);
    const FormField& command = Screen1Fields()[kCommandField];
    RunForm(form, Screen1Fields(), [&] {
        return console::EditField(form.con, form.editor, command.row, command.column, " ").exit;
    });
}

// --- screen 2 ---------------------------------------------------------------

constexpr int kCodeRows[4] = {12, 13, 14, 15};
constexpr Setting kCodeFirsts[4] = {Setting::Comp1, Setting::Reg1, Setting::Bold1, Setting::Boff1};

void ShowScreen2(console::Console& con, OptionsFile& o) {
    con.Locate(24, 1);
    con.Print(std::string(79, ' '));
    con.Colour(7, 0);
    con.Border(0);
    con.Clear();
    if (o[Setting::LPT] == 0)
        o[Setting::LPT] = 1;
    ShowImage(con, OptionsScreen2Image());

    // Rows 3-7: the chosen code, then in the next print zone the character
    // the row is about.
    const struct {
        Setting setting;
        char fixed;
    } line_characters[] = {{Setting::Vert, '\xB3'},
                           {Setting::Horz, '\xC4'},
                           {Setting::Cor, '\xC0'},
                           {Setting::Right, '\xC3'},
                           {Setting::Down, '\xC2'}};
    int row = 3;
    for (const auto& line : line_characters) {
        WriteNumber(con, row++, 35, o[line.setting]);
        con.NextZone();
        con.Print(std::string(1, line.fixed));
    }
    WriteNumber(con, 8, 35, o[Setting::ShoGN]);
    WriteNumber(con, 9, 35, o[Setting::LPT]);
    WriteNumber(con, 10, 35, o[Setting::HEAD]);
    WriteNumber(con, 11, 35, o[Setting::Pause]);
    for (int s = 0; s < 4; ++s) {
        for (int k = 1; k <= 7; ++k)
            WriteNumber(con, kCodeRows[s], 35 + 6 * (k - 1), o[Nth(kCodeFirsts[s], k)]);
    }
    WriteNumber(con, 16, 35, o[Setting::BoCm]);
    WriteNumber(con, 17, 35, o[Setting::Bcksp]);
    WriteNumber(con, 18, 35, o[Setting::CRwo]);
    WriteNumber(con, 19, 35, o[Setting::Grfsp]);
    WriteNumber(con, 20, 35, o[Setting::CRLF]);
    WriteText(con, 21, 36, o.Init[0]);
    WriteText(con, 22, 36, o.Init[1]);
    WriteText(con, 23, 36, o.Init[2]);

    // Each code in its own parentheses again.
    con.Colour(kParenthesesColour, 0);
    for (const int code_row : kCodeRows) {
        WriteText(con, code_row, 35, "(");
        for (int col = 39; col <= 69; col += 6)
            WriteText(con, code_row, col, ") (");
        WriteText(con, code_row, 75, ")");
    }
    con.Colour(7, 0);
}

// The command field of screen 2; "T" or "t" prints the test page and asks
// again. The test's port stays open while the screens are shown.
console::EditExit PromptScreen2(OptionsForm& form,
                                std::unique_ptr<platform::ByteSink>& OutputChannel) {
    console::Console& con = form.con;
    const FormField& command = Screen2Fields()[kCommandField];
    for (;;) {
        WriteText(con, 24, 61, "T to test printer");
        WriteText(con, 25, 78, " ");
        WriteText(con, 25, 2,
                  "Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change   ");
        const console::EditOutcome edit =
            console::EditField(con, form.editor, command.row, command.column, " ");
        con.Colour(7, 0);
        WriteText(con, 25, 78, " ");
        if (edit.text == "T" || edit.text == "t") {
            (void)PrinterTest(con, form.working, OutputChannel);
            continue;
        }
        WriteText(con, 24, 61, std::string(17, ' '));
        return edit.exit;
    }
}

void RunScreen2(OptionsForm& form) {
    ShowScreen2(form.con, form.working);
    std::unique_ptr<platform::ByteSink> OutputChannel;
    RunForm(form, Screen2Fields(), [&] { return PromptScreen2(form, OutputChannel); });
    if (OutputChannel)
        (void)OutputChannel->Close();
}

// Screen 2 accepted: the edited colours take effect and everything is saved.
void Accept(OptionsForm& form) {
    console::Console& con = form.con;
    WriteText(con, 25, 1, std::string(79, ' '));
    const OptionsFile& o = form.working;
    form.editor.colours =
        console::FieldColours{o[Setting::FormF], o[Setting::FormB], o[Setting::DataF]};
    SaveOptionsOrStop(con, o);
}

}  // namespace

void RunOptionsScreens(console::Console& con, console::EditorState& editor) {
    // The working copy: the whole file read again, whatever its length.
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
    editor.colours = kFormColours;
    con.Colour(7, 0);
    con.Border(0);

    OptionsForm form{con, editor, working};
    RunScreen1(form);
    RunScreen2(form);
    Accept(form);
}

}  // namespace options
