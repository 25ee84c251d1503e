// The options screens: both forms as shown (texts at their columns, the
// colour legend, the values in signed-number form, the parentheses of the
// printer codes in colour 3), the moving rules and range checks as a table
// of key scripts, the colours of a field while it is edited, the printer test
// from screen 2, and FOPTIONS.DT4 after every kind of field was edited.
#include "options/options_screens.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "options/first_run_setup.h"
#include "options/options_file.h"
#include "platform/scripted.h"
#include "support/temp_dir.h"

namespace options {
namespace {

// The screens run on a scripted PC until F1 on screen 2 saves, or until the
// keys run out while a field waits for the next one.
struct Screens {
    // The comma expression writes FOPTIONS.DT4 while `box` is being initialised, so the file is on
    // the disk before the screens run. `dir` already exists then because it is declared first. The
    // starting colours, 14 on 4 with data in 2, differ from those of the forms, so leftovers from
    // the menu would show.
    Screens(const std::string& file, const std::string& keys, bool lpt2 = false,
            console::FieldColours before = {14, 4, 2})
        : box((Write(dir, file), dir.path()), keys, lpt2), con(box.pc()) {
        // The menu's colours before the screens start.
        con.Colour(before.FormF, before.FormB);
        con.Clear();
        editor.colours = before;
        // A script that runs out is a normal end here: `InputEnded` leaves the screen as it looked
        // while a field was waiting, and `finished` stays false. Other exceptions pass through and
        // fail the test.
        try {
            RunOptionsScreens(con, editor);
            finished = true;
        } catch (const platform::InputEnded&) {
        }
    }
    static void Write(const TempDir& dir, const std::string& file) {
        dir.Write("FOPTIONS.DT4", file);
    }

    // Gives the row at its full width with its trailing blanks, so it is compared with a row from
    // `Compose` and not with a bare text.
    std::string Row(int row) const { return box.screen().RowBytes(row); }
    std::uint8_t Attr(int row, int col) const { return box.screen().At(row, col).attr; }
    std::string Saved() const { return dir.Read("FOPTIONS.DT4"); }

    TempDir dir;
    mutable platform::ScriptedPc box;  // inspected after the run
    console::Console con;
    console::EditorState editor;
    // True only when `RunOptionsScreens` returned by itself. Tests that look at a waiting screen
    // assert that it is false, tests of the saved file that it is true.
    bool finished = false;
};

// A row of 80 characters with texts at their columns (code page 437).
std::string Compose(std::initializer_list<std::pair<int, std::string>> texts) {
    // Columns count from 1, so {36, "14"} replaces offsets 35 and 36. Each text must fit before
    // column 81, otherwise the row would grow past 80 and match nothing.
    std::string row(80, ' ');
    for (const auto& [col, text] : texts)
        row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return row;
}

// The character 0xDB of code page 437 is a full block, so a sample shows nothing but its
// foreground colour.
const std::string kBlocks = "\xDB\xDB\xDB\xDB";

// The usual starting file of these tests: the defaults of a colour display and a path. Tests
// change single settings after the call, since setting the defaults again would overwrite them.
OptionsFile Defaults() {
    OptionsFile o;
    SetDefaultOptions(o, /*colour=*/true);
    o.SetPathF("C:\\DATA");
    return o;
}

std::string Repeat(const std::string& keys, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += keys;
    return out;
}

// --- screen 1 ----------------------------------------------------------------

TEST(OptionsScreen1, ShowsItsTextsLegendAndValues) {
    // The values changed here differ from the defaults, so the screen must show what the file
    // holds. The empty script stops the run at the first prompt, before a key can alter anything.
    OptionsFile o = Defaults();
    o[Setting::FormF] = 14;
    o[Setting::Date] = 0;
    o[Setting::Caplk] = 1;
    o.SetPathF("C:\\SW\\DATA");
    const Screens run(EncodeOptionsFile(o), "");
    ASSERT_FALSE(run.finished);

    // Index 0 is a filler so that the index is the screen row.
    const std::string rows[26] = {
        "",
        Compose({{20, "Options - Screen 1"}}),
        Compose({}),
        Compose({{1, "Form Color . . . . . . . . . . ."},
                 {36, "14"},
                 {48, "0=" + kBlocks},
                 {58, "8=" + kBlocks}}),
        Compose({{1, "Data Color . . . . . . . . . . ."},
                 {36, "7"},
                 {48, "1=" + kBlocks},
                 {58, "9=" + kBlocks}}),
        Compose({{1, "Background Color . . . . . . . ."},
                 {36, "1"},
                 {48, "2=" + kBlocks},
                 {57, "10=" + kBlocks}}),
        Compose({{1, "Date format (0-9). . . . . . . ."},
                 {36, "0"},
                 {48, "3=" + kBlocks},
                 {57, "11=" + kBlocks}}),
        Compose({{1, "Name for date below Born . . . ."},
                 {36, "Baptized:"},
                 {48, "4=" + kBlocks},
                 {57, "12=" + kBlocks}}),
        Compose({{1, "Name for date below Died . . . ."},
                 {36, "  Buried:"},
                 {48, "5=" + kBlocks},
                 {57, "13=" + kBlocks}}),
        Compose({{1, "Name for date 2 lines below Died"},
                 {36, "   Other:"},
                 {48, "6=" + kBlocks},
                 {57, "14=" + kBlocks}}),
        Compose({{1, "Name for bottom line at left . ."},
                 {36, "     Ref:"},
                 {48, "7=" + kBlocks},
                 {57, "15=" + kBlocks}}),
        Compose({{1, "Name for bottom line in center ."}, {34, "Occupation:"}}),
        Compose({{1, "Name for date below married. . ."}, {36, "   Other:"}}),
        Compose({{1, "Use \xFB field? (0=No 1=Yes)  . . ."}, {36, "1"}}),
        Compose({{1, "Display Clock (0=No 1=Yes) . . ."}, {36, "0"}}),
        Compose({{1, "Capital letters (0=No 1=Yes) . ."}, {36, "1"}}),
        Compose({{1, "Special effects (0=No 1=Yes) . ."}, {36, "1"}}),
        Compose({{1, "Path for .DT4 data files . . . ."}, {36, "C:\\SW\\DATA"}}),
        Compose({}),
        Compose({}),
        Compose({}),
        Compose({}),
        Compose({}),
        Compose({}),
        Compose({{2, "Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change"}}),
        Compose({}),
    };
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(run.Row(row), rows[row]) << "row " << row;

    // Grey on black, except the samples (each colour on black) and the
    // command field at row 24, column 78, black on grey while it waits.
    for (int row = 1; row <= 25; ++row) {
        // The expected colour starts as grey on black, and the later conditions override it for
        // single areas.
        for (int col = 1; col <= 80; ++col) {
            int expected = 0x07;
            // The samples stand 8 to a column on rows 3 to 10, so the colour follows from the row.
            // Row 5 shows 5 - 3 = 2 at columns 50 to 53 and 2 + 8 = 10 at columns 60 to 63.
            if (row >= 3 && row <= 10 && col >= 50 && col <= 53)
                expected = row - 3;
            if (row >= 3 && row <= 10 && col >= 60 && col <= 63)
                expected = row - 3 + 8;
            if (row == 24 && col == 78)
                expected = 0x70;
            EXPECT_EQ(run.Attr(row, col), expected) << row << "," << col;
        }
    }
    // The cursor waits in the command field, one character wide, not in the first field of the
    // form.
    EXPECT_EQ(run.box.screen().row(), 24);
    EXPECT_EQ(run.box.screen().col(), 78);
    EXPECT_TRUE(run.box.screen().cursor_visible());
    EXPECT_EQ(run.box.screen().border(), 0);
}

// --- screen 2 ----------------------------------------------------------------

TEST(OptionsScreen2, ShowsItsTextsValuesAndParentheses) {
    OptionsFile o = Defaults();
    // With 45 in Horz the character at column 43 still has to be 0xC4, which shows that the sample
    // belongs to the row and not to the value.
    o[Setting::Horz] = 45;    // the fixed character beside it stays 196
    o[Setting::Comp3] = 999;  // wider than its parentheses
    o[Setting::LPT] = 0;      // shown, and later saved, as 1
    // `SetInit` counts the strings from 1, whereas the `Init` array counts from 0, so this text is
    // `Init[0]` and appears as string 1.
    o.SetInit(1, "27,64");
    o.SetInit(3, "x");
    const Screens run(EncodeOptionsFile(o), "{F1}");
    ASSERT_FALSE(run.finished);

    // The seven codes of a row stand 6 columns apart, at 36, 42 and so on up to 72. A value of 3
    // digits fills the space between its parentheses exactly.
    const std::string rows[26] = {
        "",
        Compose({{12, "Printer Options - Screen 2"}}),
        Compose({}),
        Compose({{1, "ASCII code for vertical  (IBM=179)"}, {36, "179"}, {43, "\xB3"}}),
        Compose({{1, "ASCII code for horizontal(IBM=196)"}, {36, "45"}, {43, "\xC4"}}),
        Compose({{1, "ASCII code for corner    (IBM=192)"}, {36, "192"}, {43, "\xC0"}}),
        Compose({{1, "ASCII code for vert/right(IBM=195)"}, {36, "195"}, {43, "\xC3"}}),
        Compose({{1, "ASCII code for horz/down (IBM=194)"}, {36, "194"}, {43, "\xC2"}}),
        Compose({{1, "Print generation bar  (0=No 1=Yes)"}, {36, "1"}}),
        Compose({{1, "Printer is LPT1 or LPT2   (1 or 2)"}, {36, "1"}}),
        Compose({{1, "Heading date format       (1 or 4)"}, {36, "1"}}),
        Compose({{1, "Pause after each page (0=No 1=Yes)"}, {36, "0"}}),
        Compose(
            {{1, "Compress print . . . . . . . CHR$ (15 ) (0  ) (999) (0  ) (0  ) (0  ) (0  )"}}),
        Compose(
            {{1, "Regular print  . . . . . . . CHR$ (18 ) (0  ) (0  ) (0  ) (0  ) (0  ) (0  )"}}),
        Compose(
            {{1, "Bold print on  . . . . . . . CHR$ (27 ) (69 ) (0  ) (0  ) (0  ) (0  ) (0  )"}}),
        Compose(
            {{1, "Bold print off . . . . . . . CHR$ (27 ) (70 ) (0  ) (0  ) (0  ) (0  ) (0  )"}}),
        Compose({{1, "Can it BOLD w/compress(0=No 1=Yes)"}, {36, "0"}}),
        Compose({{1, "Can printer backspace (0=No 1=Yes)"}, {36, "0"}}),
        Compose({{1, "Can it CR w/out LF (0=No 1=Yes)"}, {36, "1"}}),
        Compose({{1, "Graphics spacing - sideways (18)"}, {36, "18"}}),
        Compose({{1, "CR and LF for end of line (0-3)"},
                 {36, "0"},
                 {41, "<--- 0=CRLF  1=LFCR  2=CR  3=LF"}}),
        Compose({{1, "Printer codes - string 1  . . . ."}, {36, "27,64"}}),
        Compose({{1, "Printer codes - string 2  . . . ."}}),
        Compose({{1, "Printer codes - string 3  . . . ."}, {36, "x"}}),
        Compose({{61, "T to test printer"}}),
        Compose({{2, "Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change"}}),
    };
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(run.Row(row), rows[row]) << "row " << row;

    // Grey on black except the parentheses of rows 12-15 and the blanks
    // between them, in colour 3 on 0. The command field on row 25 waits in
    // FormF on FormB, 7 on 0.
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            bool parenthesis = false;
            if (row >= 12 && row <= 15) {
                parenthesis = col == 35 || col == 75;
                // Between two codes lie a closing parenthesis, a blank and an opening one, three
                // columns starting at 39, 45 and so on to 69. The single ones at the ends are
                // columns 35 and 75. The values keep grey on black.
                for (int start = 39; start <= 69; start += 6)
                    parenthesis = parenthesis || (col >= start && col <= start + 2);
            }
            EXPECT_EQ(run.Attr(row, col), parenthesis ? 0x03 : 0x07) << row << "," << col;
        }
    }
    EXPECT_EQ(run.box.screen().row(), 25);
    EXPECT_EQ(run.box.screen().col(), 78);
    EXPECT_EQ(run.box.screen().border(), 0);
}

// --- moving between fields ---------------------------------------------------

TEST(OptionsScreens, MoveByTheKeyThatEndedTheEdit) {
    // The first Tab leaves the command field for field 1, so n Tabs after F1 wait in field n.
    const std::string to_lpt = "{F1}" + Repeat("{Tab}", 7);     // screen 2, field 7
    const std::string to_comp1 = "{F1}" + Repeat("{Tab}", 10);  // screen 2, field 10
    // Each script stops with a field waiting, and the cursor tells which one. On screen 2 fields 1
    // to 9 come first, then 4 rows of 7 printer codes as fields 10 to 37. That is why 38 Tabs
    // reach Bo/cm, 41 reach Grfsp and 42 reach CR&LF. A value out of range beeps and keeps the
    // field, whichever key ended the edit.
    const struct {
        const char* name;
        std::string keys;
        int screen;  // the screen shown when the keys ran out
        int row;     // the field waiting for a key
        int col;
        int beeps;
    } cases[] = {
        {"screen 1 starts on its command field", "", 1, 24, 78, 0},
        {"F1 on the command field goes to screen 2", "{F1}", 2, 25, 78, 0},
        {"Ctrl-F1 counts as F1", "x{Ctrl-F1}", 2, 25, 78, 0},
        {"Shift-Tab from the command field: the path", "{Shift-Tab}", 1, 17, 36, 0},
        {"Up from the command field: the path", "{Up}", 1, 17, 36, 0},
        {"Tab from the command field: FormF", "{Tab}", 1, 3, 36, 0},
        {"Down from the command field: FormF", "{Down}", 1, 3, 36, 0},
        {"Enter prompts the command field again", "{Enter}", 1, 24, 78, 0},
        {"F5 prompts the command field again", "x{F5}", 1, 24, 78, 0},
        {"F9 prompts the command field again", "{F9}", 1, 24, 78, 0},
        {"F7 and F8 prompt the command field again", "{F7}{F8}", 1, 24, 78, 0},
        {"Shift-Tab from field 1: the last field", "{Tab}{Shift-Tab}", 1, 17, 36, 0},
        {"Tab from the last field: field 1", "{Shift-Tab}{Tab}", 1, 3, 36, 0},
        {"Enter from the last field: field 1", "{Shift-Tab}{Enter}", 1, 3, 36, 0},
        {"Enter from a field: the next one", "{Tab}{Enter}", 1, 4, 36, 0},
        {"F9 from a field: the next one", "{Tab}{F9}", 1, 4, 36, 0},
        {"Up from field 2: field 1", "{Tab}{Tab}{Up}", 1, 3, 36, 0},
        {"through the captions to CHECK", "{Tab}" + Repeat("{Enter}", 10), 1, 13, 36, 0},
        {"Othr5 starts at column 34", "{Tab}" + Repeat("{Tab}", 8), 1, 11, 34, 0},
        {"F1 in a field accepts screen 1", "{Tab}{F1}", 2, 25, 78, 0},
        {"16 in FormF ended with F1 beeps and stays", "{Tab}16{F1}", 1, 3, 36, 1},
        {"16 in FormF ended with Tab beeps and stays", "{Tab}16{Tab}", 1, 3, 36, 1},
        {"16, then 12 accepted", "{Tab}16{F1}12{F1}", 2, 25, 78, 1},
        {"letters in FormF read as 0 and are taken", "{Tab}ab{Tab}", 1, 4, 36, 0},
        {"2 in CHECK beeps", "{Tab}" + Repeat("{Tab}", 10) + "2{Tab}", 1, 13, 36, 1},
        {"Tab from screen 2's command field: Vert", "{F1}{Tab}", 2, 3, 36, 0},
        {"Shift-Tab from screen 2's command field: Init3", "{F1}{Shift-Tab}", 2, 23, 36, 0},
        {"Enter on screen 2 prompts again", "{F1}{Enter}", 2, 25, 78, 0},
        {"the seventh field of screen 2 is LPT", to_lpt, 2, 9, 36, 0},
        {"3 in LPT beeps", to_lpt + "3{Tab}", 2, 9, 36, 1},
        {"0 in LPT beeps", to_lpt + "0{Tab}", 2, 9, 36, 1},
        {"a letter in LPT reads as 0 and beeps", to_lpt + "x{Tab}", 2, 9, 36, 1},
        {"2 in LPT is taken", to_lpt + "2{Tab}", 2, 10, 36, 0},
        {"the tenth field of screen 2 is Comp1", to_comp1, 2, 12, 36, 0},
        {"999 in a printer code is taken", to_comp1 + "999{Tab}", 2, 12, 42, 0},
        {"-1 in a printer code beeps", to_comp1 + "-1{Tab}", 2, 12, 36, 1},
        {"Boff7 is followed by Bo/cm", "{F1}" + Repeat("{Tab}", 38), 2, 16, 36, 0},
        {"Grfsp takes 99", "{F1}" + Repeat("{Tab}", 41) + "99{Tab}", 2, 20, 36, 0},
        {"4 in CR&LF beeps", "{F1}" + Repeat("{Tab}", 42) + "4{Tab}", 2, 20, 36, 1},
        {"256 in Vert beeps", "{F1}{Tab}256{Tab}", 2, 3, 36, 1},
        {"T prints the test and prompts again even after F1", "{F1}T{F1}", 2, 25, 78, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Screens run(EncodeOptionsFile(Defaults()), c.keys);
        ASSERT_FALSE(run.finished);
        // With no key left over, the position checked below is the one after the last key and not
        // after an earlier stop.
        EXPECT_EQ(run.box.keyboard().remaining(), 0u);
        // The offset counts from 0, so 19 and 11 are the columns 20 and 12 of the two titles.
        EXPECT_EQ(run.box.Row(1).find(c.screen == 1 ? "Options - Screen 1"
                                                    : "Printer Options - Screen 2"),
                  c.screen == 1 ? 19u : 11u);
        EXPECT_EQ(run.box.screen().row(), c.row);
        EXPECT_EQ(run.box.screen().col(), c.col);
        EXPECT_EQ(run.box.beeps(), c.beeps);
        // Holds for the scripts that accepted screen 1 too: edits stay in a working copy until
        // screen 2 is accepted.
        EXPECT_EQ(run.Saved(), EncodeOptionsFile(Defaults())) << "nothing saved before F1";
    }
}

TEST(OptionsScreens, ShowTheValueAsTypedOrRewritten) {
    const std::string to_comp1 = "{F1}" + Repeat("{Tab}", 10);
    const struct {
        const char* name;
        std::string keys;
        int row;
        // Starts one column before the field at 36, so that the cell on its left is checked as
        // well. In "(7  ) (0  " column 35 is the parenthesis, 36 to 38 the edited code, and 42 to
        // 44 the next one.
        std::string cols_35_to_44;  // what stands at columns 35-44 of the row
    } cases[] = {
        {"letters in FormF: 0 in signed-number form", "{Tab}ab{Tab}", 3, " 0        "},
        {"a bad value stays typed while the field is edited again", "{Tab}16{F1}", 3, " 16       "},
        {"1. in FormF, two wide, is rewritten as 1", "{Tab}{Esc}1.{Tab}", 3, " 1        "},
        {"2.5 in Date: the 5 does not fit, 2 is rewritten", "{Tab}{Tab}{Tab}{Tab}2.5{Tab}", 6,
         " 2        "},
        {"a printer code stays as typed", to_comp1 + "{Esc}7{Tab}", 12, "(7  ) (0  "},
        {"Vert rewritten, the fixed character beside it", "{F1}{Tab}{Esc}5{Tab}", 3,
         " 5      \xB3 "},
        // A number shorter than the typed text leaves nothing of it behind.
        {"  7 in Vert is rewritten as 7 alone", "{F1}{Tab}{Esc}  7{Tab}", 3, " 7      \xB3 "},
        {"2.5 in Vert is rewritten as 2 alone", "{F1}{Tab}{Esc}2.5{Tab}", 3, " 2      \xB3 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Screens run(EncodeOptionsFile(Defaults()), c.keys);
        // Column 35 is offset 34 in the row.
        EXPECT_EQ(run.Row(c.row).substr(34, 10), c.cols_35_to_44);
    }
}

// The Vert field (three wide, 0-255) reads its text by the number rule: blanks
// skipped anywhere, a sign, a decimal part rounded half to even, the rest
// ignored; F1 in the field accepts screen 2 and saves it in character form.
TEST(OptionsScreens, ReadAFieldAsANumberAndRoundIt) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.6 simply rounds up to
    // 3. The range is tested on the resulting number, so text without digits is 0 and is accepted
    // here.
    const struct {
        const char* typed;
        const char* saved;  // the Vert line of FOPTIONS.DT4
        int beeps;
    } cases[] = {
        {"2.5", "Vert =2  ", 0}, {"3.5", "Vert =4  ", 0}, {"2.6", "Vert =3  ", 0},
        {"1 2", "Vert =12 ", 0}, {"12x", "Vert =12 ", 0}, {"x", "Vert =0  ", 0},
        {"+7", "Vert =7  ", 0},  {"255", "Vert =255", 0}, {"", "Vert =0  ", 0},
        // Out of range: beep, the same field again, then 9 is taken.
        {"256{F1}{Esc}9", "Vert =9  ", 1}, {"-1{F1}{Esc}9", "Vert =9  ", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const Screens run(EncodeOptionsFile(Defaults()),
                          std::string("{F1}{Tab}{Esc}") + c.typed + "{F1}");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.box.beeps(), c.beeps);
        EXPECT_EQ(run.Saved().substr(41 * 11, 11), std::string(c.saved) + "\r\n");
    }
}

// The scripts end inside a field, so its highlight is still on the screen. 0x70 is black on grey,
// the reverse of the 0x07 around it.
TEST(OptionsScreens, ShowAFieldBlackOnGreyWhileItIsEdited) {
    // The menu was yellow on red with green data; the forms are grey on black.
    const struct {
        std::string keys;
        int row;
        int col;
        int width;
    } cases[] = {
        {"{Tab}", 3, 36, 2},          // FormF, waiting
        {"{Tab}{Tab}", 4, 36, 2},     // DataF
        {"{Shift-Tab}", 17, 36, 42},  // the path
        {"{F1}{Tab}", 3, 36, 3},      // Vert
        {"{F1}{Shift-Tab}", 23, 36, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const Screens run(EncodeOptionsFile(Defaults()), c.keys);
        for (int col = c.col; col < c.col + c.width; ++col)
            EXPECT_EQ(run.Attr(c.row, col), 0x70) << col;
        // The column after the field keeps the form's colour, so a highlight that is one too wide
        // fails here.
        EXPECT_EQ(run.Attr(c.row, c.col + c.width), 0x07);
    }
    // Once left, the field is grey on black again.
    const Screens left(EncodeOptionsFile(Defaults()), "{Tab}{Tab}");
    EXPECT_EQ(left.Attr(3, 36), 0x07);
    EXPECT_EQ(left.Attr(3, 37), 0x07);
}

// Accepting both screens without an edit must give back the same bytes. The run started with the
// colours 14, 4 and 2, so the values checked in `editor` can only come from the file.
TEST(OptionsScreens, F1TwiceSavesTheFileUnchangedAndTheColoursTakeEffect) {
    OptionsFile o = Defaults();
    o[Setting::FormF] = 2;
    o[Setting::FormB] = 6;
    o[Setting::DataF] = 15;
    const Screens run(EncodeOptionsFile(o), "{F1}{F1}");
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.Saved(), EncodeOptionsFile(o));
    EXPECT_EQ(run.editor.colours.FormF, 2);
    EXPECT_EQ(run.editor.colours.FormB, 6);
    EXPECT_EQ(run.editor.colours.DataF, 15);
    // The prompt with its command field stood on this row, and it must be gone when the screens
    // return.
    EXPECT_EQ(run.Row(25), std::string(80, ' ')) << "row 25 blanked";
    EXPECT_EQ(run.box.beeps(), 0);
}

TEST(OptionsScreens, ReadTheFileWhateverItsLengthAndSaveItWhole) {
    // A file cut inside its last unit still gives its values; LPT 0 is shown
    // and saved as 1.
    OptionsFile o = Defaults();
    o[Setting::LPT] = 0;
    o[Setting::Grfsp] = 24;
    const std::string whole = EncodeOptionsFile(o);
    // The last 66-byte unit begins at 1056, so a cut at 1100 falls inside the spare line and costs
    // no setting. `LoadOptions` turns such a file down because of its length, the screens read it
    // and save it at full length.
    const Screens run(whole.substr(0, 1100), "{F1}{F1}");
    EXPECT_TRUE(run.finished);
    OptionsFile expected = o;
    expected[Setting::LPT] = 1;
    EXPECT_EQ(run.Saved(), EncodeOptionsFile(expected));
    EXPECT_EQ(run.Saved().size(), 1122u);
}

// Set up by hand, since `Screens` writes a file before it runs.
TEST(OptionsScreens, StartFromZerosAndBlanksWhenTheFileIsMissing) {
    TempDir dir;
    platform::ScriptedPc box(dir.path(), "{F1}{F1}");
    console::Console con(box.pc());
    console::EditorState editor;
    RunOptionsScreens(con, editor);
    OptionsFile expected;  // every number 0, every text blank
    // The one difference from a blank file: LPT takes only 1 or 2, so a zero is shown and saved as
    // 1.
    expected[Setting::LPT] = 1;
    EXPECT_EQ(dir.Read("FOPTIONS.DT4"), EncodeOptionsFile(expected));
}

TEST(OptionsScreens, RunThePrinterTestOnTheChosenPortFromScreen2) {
    OptionsFile o = Defaults();
    o[Setting::LPT] = 2;
    // Both t and T start the test, and after it the command field asks again. The Tab behind T
    // therefore does not move to Vert, as the cursor position below shows. Port 2 has to be
    // present in the box for the pages to arrive.
    const Screens run(EncodeOptionsFile(o), "{F1}t{Enter}T{Tab}", /*lpt2=*/true);
    EXPECT_FALSE(run.finished);
    EXPECT_EQ(run.box.printed(2).size(), 2 * 567u) << "two test pages";
    EXPECT_EQ(run.box.printed(1), "");
    // The hint on row 24 belongs to the command field, so it must be back once the page is
    // printed.
    EXPECT_EQ(run.Row(24), Compose({{61, "T to test printer"}})) << "prompted again";
    EXPECT_EQ(run.box.screen().row(), 25);
    EXPECT_EQ(run.box.screen().col(), 78);

    // Leaving the command field takes the prompt away.
    const Screens moved(EncodeOptionsFile(o), "{F1}{Tab}", /*lpt2=*/true);
    EXPECT_EQ(moved.Row(24), Compose({}));
    EXPECT_EQ(moved.box.printed(2), "");
}

// Every kind of field edited once, then F1 on screen 2.
TEST(OptionsScreens, SaveTheEditedCopyByteForByte) {
    // The three settings set here have no field on either screen, so they must pass from the old
    // file to the new one.
    OptionsFile o = Defaults();
    o[Setting::Outpt] = 2;  // settings without a field are kept
    o[Setting::Month] = 5;
    o[Setting::Enter] = 1;
    // One entry for each field in the order that Tab visits them, after a first Tab to leave the
    // command field. An entry left out would send the later values to the wrong fields.
    // "Profession:" fills the 11 places of Othr5, so the X is refused with a beep and is missing
    // from the file.
    const std::string screen1 =
        "{Tab}"
        "12{Tab}"                 //  1 FormF
        "{Tab}"                   //  2 DataF unchanged
        "4{Tab}"                  //  3 FormB
        "9{Tab}"                  //  4 Date
        "{Esc}Chr:{Tab}"          //  5 Othr1
        "{Tab}{Tab}{Tab}"         //  6-8
        "{Esc}Profession:X{Tab}"  //  9 Othr5, 11 wide: the X beeps
        "{Tab}"                   // 10 OthrM
        "0{Tab}"                  // 11 CHECK
        "1{Tab}"                  // 12 Clock
        "{Tab}"                   // 13 Caplk
        "0{Tab}"                  // 14 Efcts
        "{Esc}d:\\family{F1}";    // 15 PathF, accepted
    // The counts of Tabs follow the field numbers: 14 lead past fields 12 to 25 to Bold3, which is
    // 26, and another 14 past 27 to 40 to Grfsp, which is 41. Adding a field to the screen would
    // change them.
    const std::string screen2 =
        "{Tab}"
        "{Esc}45{Tab}"          //  1 Vert
        "{Tab}{Tab}{Tab}{Tab}"  // 2-5
        "0{Tab}"                //  6 ShoGN
        "2{Tab}"                //  7 LPT
        "4{Tab}"                //  8 HEAD
        "1{Tab}"                //  9 Pause
        "{Esc}27{Tab}"          // 10 Comp1
        "999{Tab}" +            // 11 Comp2
        Repeat("{Tab}", 14) +   // 12-25
        "5{Tab}" +              // 26 Bold3
        Repeat("{Tab}", 14) +   // 27-40
        "{Esc}7{Tab}"           // 41 Grfsp
        "3{Tab}"                // 42 CR&LF
        "1B 40{Tab}"            // 43 Init1
        "{Tab}"                 // 44 Init2
        "Z{F1}";                // 45 Init3, accepted
    const Screens run(EncodeOptionsFile(o), screen1 + screen2);
    ASSERT_TRUE(run.finished);
    // The one beep belongs to the X in Othr5. A second would mean that some other value was
    // refused.
    EXPECT_EQ(run.box.beeps(), 1);
    EXPECT_EQ(run.box.keyboard().remaining(), 0u);

    // The file has its own order, not that of the screens: FormB comes before DataF and Horz
    // before Vert, although the screens ask for them the other way round. The numbers also change
    // form, so the 7 typed in Grfsp is "  7" and the 45 in Vert is "45 ".
    const char* single_lines[] = {
        "FormF= 12", "FormB=  4", "DataF=  7", "Date =  9", "Clock=  1", "Comp1=27 ", "Comp2=999",
        "Comp3= 0 ", "Comp4= 0 ", "Comp5= 0 ", "Comp6= 0 ", "Comp7= 0 ", "Reg1 =18 ", "Reg2 = 0 ",
        "Reg3 = 0 ", "Reg4 = 0 ", "Reg5 = 0 ", "Reg6 = 0 ", "Reg7 = 0 ", "Bold1=27 ", "Bold2=69 ",
        "Bold3= 5 ", "Bold4= 0 ", "Bold5= 0 ", "Bold6= 0 ", "Bold7= 0 ", "Boff1=27 ", "Boff2=70 ",
        "Boff3= 0 ", "Boff4= 0 ", "Boff5= 0 ", "Boff6= 0 ", "Boff7= 0 ", "Grfsp=  7", "Pause=  1",
        "Caplk=  0", "Bo/cm=  0", "Bcksp=  0", "CRw/o=  1", "CR&LF=  3", "Horz =196", "Vert =45 ",
        "Cor. =192", "Right=195", "Down =194", "ShoGN=  0", "LPT  =  2", "HEAD =  4", "CHECK=  0",
        "Efcts=  0", "Outpt=  2", "Month=  5", "Enter=  1", "EXTR7=  0",
    };
    std::string expected;
    for (const char* line : single_lines)
        expected += std::string(line) + "\r\n";
    expected += "Othr1=Chr:          \r\n";
    expected += "Othr2=  Buried:     \r\n";
    expected += "Othr3=   Other:     \r\n";
    expected += "Othr4=     Ref:     \r\n";
    expected += "Othr5=Profession:   \r\n";
    expected += "OthrM=   Other:     \r\n";
    for (int i = 0; i < 3; ++i)
        expected += "Othr =              \r\n";
    // The path typed has 9 characters, so 33 blanks fill its 42, and the 16 that end the block
    // follow.
    expected += "PathF=d:\\family" + std::string(33 + 16, ' ') + "\r\n";
    // The printer string is stored as the text that was typed. The screens do not turn "1B 40"
    // into bytes.
    expected += "Init1=1B 40" + std::string(37 + 16, ' ') + "\r\n";
    expected += "Init2=" + std::string(42 + 16, ' ') + "\r\n";
    expected += "Init3=Z" + std::string(41 + 16, ' ') + "\r\n";
    expected += "Othr =" + std::string(42 + 16, ' ') + "\r\n";
    // Checks the expected text itself, 54 x 11 + 9 x 22 + 5 x 66, so that a slip in the table is
    // not taken for a fault in the saving.
    ASSERT_EQ(expected.size(), 1122u);
    EXPECT_EQ(run.Saved(), expected);

    EXPECT_EQ(run.editor.colours.FormF, 12);
    EXPECT_EQ(run.editor.colours.FormB, 4);
    EXPECT_EQ(run.editor.colours.DataF, 7);
    // Caplk was passed over and stays 0, so saving must leave Caps Lock off.
    EXPECT_FALSE(run.box.bios().CapsLock());
}

TEST(OptionsScreens, CapsLockGoesOnWhenSavedWithCaplkOne) {
    // Field 13 of screen 1 is Caplk.
    const Screens run(EncodeOptionsFile(Defaults()), Repeat("{Tab}", 13) + "1{F1}{F1}");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.Saved().substr(35 * 11, 11), "Caplk=  1\r\n");
    EXPECT_TRUE(run.box.bios().CapsLock());
}

}  // namespace
}  // namespace options
