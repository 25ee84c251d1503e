// The first-run set-up.
#include "options/first_run_setup.h"

#include "console/offscreen_buffer.h"
#include "console/screen_image.h"
#include "console/screen_reveal.h"
#include "options/save_options.h"
#include "options/setup_screen.h"

namespace options {
namespace {

void SetColours(OptionsFile& options, int form_f, int form_b, int data_f) {
    options[Setting::FormF] = form_f;
    options[Setting::FormB] = form_b;
    options[Setting::DataF] = data_f;
}

// Writes three codes of a sequence, starting at `first`; a shorter sequence is filled up with 0.
void SetCodes(OptionsFile& options, Setting first, int code1, int code2, int code3) {
    options[Nth(first, 1)] = code1;
    options[Nth(first, 2)] = code2;
    options[Nth(first, 3)] = code3;
}

}  // namespace

// Sets the values one by one in the object it is given instead of starting from a fresh one, so a
// setting not named here, PathF among them, keeps what it held.
void SetDefaultOptions(OptionsFile& options, bool colour) {
    if (colour) {
        SetColours(options, 3, 1, 7);
    } else {
        SetColours(options, 7, 0, 15);
    }
    options[Setting::Date] = 1;
    options[Setting::Clock] = 0;
    SetCodes(options, Setting::Comp1, 15, 0, 0);
    SetCodes(options, Setting::Reg1, 18, 0, 0);
    SetCodes(options, Setting::Bold1, 27, 69, 0);
    SetCodes(options, Setting::Boff1, 27, 70, 0);
    options[Setting::Grfsp] = 18;
    options[Setting::Pause] = 0;
    options[Setting::Caplk] = 0;
    options[Setting::BoCm] = 0;
    options[Setting::Bcksp] = 0;
    options[Setting::CRwo] = 1;
    options[Setting::CRLF] = 0;
    options[Setting::Horz] = 196;
    options[Setting::Vert] = 179;
    options[Setting::Cor] = 192;
    options[Setting::Right] = 195;
    options[Setting::Down] = 194;
    options[Setting::ShoGN] = 1;
    options[Setting::LPT] = 1;
    options[Setting::HEAD] = 1;
    options[Setting::CHECK] = 1;
    options[Setting::Efcts] = 1;
    // The captions are padded on the left to nine characters, the width of their fields on the
    // options screen. Othr5 has eleven and its field starts two columns further left, at 34
    // instead of 36, so all the colons end up in column 44.
    options.SetCaption(Caption::Othr1, "Baptized:");
    options.SetCaption(Caption::Othr2, "  Buried:");
    options.SetCaption(Caption::Othr3, "   Other:");
    options.SetCaption(Caption::Othr4, "     Ref:");
    options.SetCaption(Caption::Othr5, "Occupation:");
    options.SetCaption(Caption::OthrM, "   Other:");
    for (int k = 1; k <= 3; ++k)
        options.SetInit(k, "");
}

void FirstRunSetup(console::Console& con, OptionsFile& options) {
    // The colours: those of a colour monitor only when the user says so.
    bool colour = false;
    // A monochrome display is not asked about: `colour` stays false and the monochrome defaults
    // are taken.
    if (!con.pc().MonochromeDisplay()) {
        con.Locate(24, 1);
        // Blanks the row first, so that nothing of an earlier, longer text is left beside the
        // question.
        con.Print(std::string(79, ' '));
        con.Locate(24, 2);
        con.Print("If you have a color monitor, type C then enter, else just enter. ");
        const std::string answer = con.ReadLine();
        // Just the single letter counts; "color" or an empty line gives the monochrome defaults.
        colour = answer == "C" || answer == "c";
    }
    // The other defaults.
    SetDefaultOptions(options, colour);

    // The old file is replaced only when the new one is written at the end,
    // so it is never lost before that.

    // The set-up screen, revealed from the centre, and the data path.
    console::OffscreenBuffer buffer;
    // The picture is drawn off screen and shown only when that succeeded. A failure is not fatal:
    // the path is still asked for.
    if (console::DrawScreenImage(SetupScreenImage(), buffer).ok()) {
        console::RevealFromCentre(con, buffer);
    }
    con.Colour(7, 0);
    con.Locate(23, 30);
    con.Print("Path is: ");
    // The answer is handed on as typed; capitals and the closing separator are the work of
    // DataPathFromPathF.
    options.SetPathF(con.ReadLine());

    // Until this call the new settings exist in memory only, so it has to come after the last
    // question.
    SaveOptionsOrStop(con, options);
}

}  // namespace options
