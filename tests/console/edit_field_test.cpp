// The field editor: every key of its table as scripts with the text, cursor
// position, mode, exit code and beeps they must leave; the colours and cursor
// shapes seen while a key is awaited; the macros and their file.
#include "console/edit_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/scripted.h"
#include "support/temp_dir.h"
#include "support/test_pc.h"

namespace console {
namespace {

using platform::MakeAttribute;

// A PC whose keyboard photographs the screen before every key.
struct EditorPc : TestPc {
    // The base class is built before con, so pc already exists when the console takes it.
    explicit EditorPc(const std::string& dir) : TestPc(TestPcRecipe(dir).Photos()), con(pc) {}
    Console con;
};

// What an edit left behind. The position p counts from 1 and may be one more than the field's
// width, when the cursor stands just after the field. An empty exit means that the script ran out
// while the edit was still going on.
struct EditRun {
    std::string text;
    int p = 0;
    bool insert = false;
    std::optional<EditExit> exit;
    int beeps = 0;
};

// Feeds the script to one edit a key at a time, as EditField does, until the
// edit ends or the script is used up.
EditRun Feed(EditorPc& box, EditorState& editor, std::string_view initial, std::string_view script,
         int row = 10, int column = 20) {
    box.keyboard.Add(script);
    FieldEdit edit(box.con, editor, row, column, initial);
    edit.Start();
    EditRun run;
    // The loop stops when the script is used up, so a script without an ending key leaves the edit
    // open for inspection instead of waiting for a key that never comes.
    while (box.keyboard.remaining() > 0) {
        edit.ShowCursor();
        run.exit = edit.HandleKey(box.con.ReadKey());
        if (run.exit)
            break;
    }
    // Finish belongs to an edit that has ended. Without an exit it is left out, and the text,
    // position and mode are read in the middle of the edit.
    if (run.exit)
        edit.Finish();
    run.text = edit.text();
    run.p = edit.position();
    run.insert = edit.insert();
    // The display counts beeps over its whole life, so a caller needs a new box for each run to
    // get the beeps of that run alone.
    run.beeps = box.display.beeps();
    return run;
}

// One row of a key table. Since insert is false by default, a row that leaves it out still checks
// that insert mode is off at the end.
struct KeyCase {
    const char* name;
    const char* initial;
    const char* script;
    const char* text;
    int p;
    std::optional<EditExit> exit;
    int beeps;
    bool insert = false;
};

// Each case has its own directory, PC and editor state, so no saved text, macro or beep carries
// over to the next. If macro_s is given it becomes the Alt-S macro, code 31; if it is null the
// macros stay as EditorState made them.
void CheckCases(const std::vector<KeyCase>& cases, const char* macro_s = nullptr) {
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": \"" + c.initial + "\" + " + c.script);
        TempDir dir;
        EditorPc box(dir.path());
        EditorState editor;
        if (macro_s)
            editor.macros.Set(31, macro_s);
        const EditRun run = Feed(box, editor, c.initial, c.script);
        EXPECT_EQ(run.text, c.text);
        EXPECT_EQ(run.p, c.p);
        EXPECT_EQ(run.exit, c.exit);
        EXPECT_EQ(run.beeps, c.beeps);
        EXPECT_EQ(run.insert, c.insert);
        // Insert, Backspace, Del and Esc move or blank characters but pad the field again, so the
        // text is as long as it was at the start.
        EXPECT_EQ(run.text.size(), std::string(c.initial).size()) << "the width never changes";
    }
}

constexpr std::optional<EditExit> kGoingOn = std::nullopt;

// A field of n characters has n + 1 cursor positions. Typing at the last character moves the
// cursor on to n + 1, where a further character beeps and is lost: with " " and "bc", b fills the
// field and c beeps. Enter is still accepted there.
TEST(EditField, TypingInOverwriteModeAndTheFieldEnd) {
    CheckCases({
        {"width 1: the cursor moves to position 2", " ", "b", "b", 2, kGoingOn, 0},
        {"width 1: a second character beeps", " ", "bc", "b", 2, kGoingOn, 1},
        {"width 1: Enter returns b", " ", "bc{Enter}", "b", 2, EditExit::Enter, 1},
        {"overwrite replaces from position 1", "SMITH", "JO", "JOITH", 3, kGoingOn, 0},
        {"Right stops one place after the field", "abc", "{Right}{Right}{Right}{Right}{Right}",
         "abc", 4, kGoingOn, 0},
        {"typing after the field beeps", "abc", "{Right}{Right}{Right}{Right}x", "abc", 4, kGoingOn,
         1},
        {"Left stops at position 1", "abc", "{Right}{Left}{Left}{Left}", "abc", 1, kGoingOn, 0},
        {"Home goes to position 1", "abc", "xy{Home}", "xyc", 1, kGoingOn, 0},
    });
}

// An insert may only push out a blank. In "ABCD " an x at position 2 gives "AxBCD", but in "ABCDE"
// the E would be lost, so the key beeps and the text stays. Insert mode lasts from one typed
// character to the next and ends with any other key, even one that otherwise does nothing, such as
// F2.
TEST(EditField, InsertMode) {
    CheckCases({
        {"insert shifts the rest right, the blank end drops", "ABCD ", "{Right}{Ins}x", "AxBCD", 3,
         kGoingOn, 0, true},
        {"insert with a full field beeps and changes nothing", "ABCDE", "{Ins}x", "ABCDE", 1,
         kGoingOn, 1, true},
        {"insert at the last position beeps even with a blank end", "ABCD ", "{End}{Ins}x", "ABCD ",
         5, kGoingOn, 1, true},
        {"Ins twice is overwrite again", "ABCD ", "{Ins}{Ins}x", "xBCD ", 2, kGoingOn, 0},
        {"Ins, a character, then Left: insert is off again", "abc  ", "{Ins}x{Left}", "xabc ", 1,
         kGoingOn, 0},
        {"... and the next character overwrites", "abc  ", "{Ins}x{Left}y", "yabc ", 2, kGoingOn,
         0},
        {"any key but a character ends insert mode", "ab   ", "{Ins}{F2}x", "xb   ", 2, kGoingOn,
         0},
    });
}

// End goes one place after the last non-blank but not beyond the last character: position 5 for
// both "ab d   " and "abcde". Backspace removes the character before the cursor, so after End on
// the full "abcde" it takes the d, not the e. Esc on a field with text saves the text and blanks
// the field; Esc on the blanked field brings it back. Typing J in between makes J the saved text,
// and SMITH is gone.
TEST(EditField, BackspaceDelEndAndEsc) {
    CheckCases({
        {"Backspace at position 1 does nothing", "abc", "{Backspace}", "abc", 1, kGoingOn, 0},
        {"Backspace over blanks moves left and blanks", "abc  ", "{End}{Backspace}", "ab   ", 3,
         kGoingOn, 0},
        {"Backspace after a full field blanks the last", "abc", "{End}{Right}{Backspace}", "ab ", 3,
         kGoingOn, 0},
        {"Backspace pulls the rest left", "abcde", "{Right}{Right}{Backspace}", "acde ", 2,
         kGoingOn, 0},
        {"Backspace on the last character of a full field", "abcde", "{End}{Backspace}", "abce ", 4,
         kGoingOn, 0},
        {"Del pulls the rest left", "abcde", "{Right}{Del}", "acde ", 2, kGoingOn, 0},
        {"Del after the field does nothing", "abc", "{End}{Right}{Del}", "abc", 4, kGoingOn, 0},
        {"End on a blank field", "     ", "{Right}{Right}{End}", "     ", 1, kGoingOn, 0},
        {"End on a full field", "abcde", "{End}", "abcde", 5, kGoingOn, 0},
        {"End after the last non-blank", "ab d   ", "{End}", "ab d   ", 5, kGoingOn, 0},
        {"Esc blanks and puts the cursor at 1", "SMITH", "{End}{Esc}", "     ", 1, kGoingOn, 0},
        {"Esc twice restores", "SMITH", "{Esc}{Esc}", "SMITH", 1, kGoingOn, 0},
        {"Esc after typing saves the new text", "SMITH", "{Esc}J{Esc}", "     ", 1, kGoingOn, 0},
        {"... and a third Esc brings J back", "SMITH", "{Esc}J{Esc}{Esc}", "J    ", 1, kGoingOn, 0},
        {"Esc never ends the edit", "abc", "{Esc}{Esc}{Esc}{Esc}{Esc}", "   ", 1, kGoingOn, 0},
        {"keys outside the table are ignored without a beep", "abc", "{F2}{F3}{F10}{PgUp}{PgDn}",
         "abc", 1, kGoingOn, 0},
    });
}

TEST(EditField, TheKeysThatEndAnEdit) {
    const struct {
        const char* key;
        EditExit exit;
    } cases[] = {
        {"{Enter}", EditExit::Enter}, {"{Shift-Tab}", EditExit::Previous},
        {"{Up}", EditExit::Previous}, {"{Tab}", EditExit::Next},
        {"{Down}", EditExit::Next},   {"{F1}", EditExit::F1},
        {"{Ctrl-F1}", EditExit::F1},  {"{Ctrl-F2}", EditExit::F1},
        {"{F5}", EditExit::F5},       {"{F9}", EditExit::F9},
        {"{F7}", EditExit::F7},       {"{F8}", EditExit::F8},
    };
    // The numbers of the exits are fixed as well as their names: Previous is 1 and F8 is 7.
    static_assert(static_cast<int>(EditExit::Previous) == 1 && static_cast<int>(EditExit::F8) == 7);
    for (const auto& c : cases) {
        TempDir dir;
        // The x before the ending key shows that every exit returns the edited text and that none
        // of them, F1 included, throws the changes away.
        platform::ScriptedPc box(dir.path(), std::string("x") + c.key);
        Console con(box.pc());
        EditorState editor;
        const EditOutcome outcome = EditField(con, editor, 5, 10, "ab");
        EXPECT_EQ(outcome.exit, c.exit) << c.key;
        EXPECT_EQ(outcome.text, "xb") << c.key;
        EXPECT_EQ(box.keyboard().remaining(), 0u);
    }
}

// A macro is typed as if from the keyboard, but it stops at the first character that does not fit:
// in three places SMITH leaves SMI and beeps once, not once for T and again for H. The Alt key
// itself ends insert mode, so in "ab   cdefg " SMITH overwrites positions 2 to 6 and the cursor
// stops at 7. JONES, after the <, is not typed.
TEST(EditField, TypingAMacro) {
    CheckCases(
        {
            {"a macro longer than the field types what fits, then beeps", "   ", "{Alt-S}", "SMI",
             4, kGoingOn, 1},
            {"a macro stops at its <", "          ", "{Alt-S}", "SMITH     ", 6, kGoingOn, 0},
            {"a macro types from the cursor in overwrite mode", "ab   cdefg ",
             "{End}{Home}{Right}{Ins}{Alt-S}", "aSMITHdefg ", 7, kGoingOn, 0},
            {"a key with an empty macro types nothing", "abc", "{Alt-A}", "abc", 1, kGoingOn, 0},
        },
        "SMITH<JONES");
}

// The field is photographed before each key: the editing colours, the
// cursor's place and shape.
TEST(EditField, ColoursWhileEditingAndAfterwards) {
    const struct {
        int row;
        int editing;
        int after;
    } cases[] = {
        {10, MakeAttribute(1, 7), MakeAttribute(7, 1)},  // FormB on DataF, then DataF on FormB
        {25, MakeAttribute(3, 1), MakeAttribute(1, 3)},  // FormF on FormB, then FormB on FormF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        TempDir dir;
        EditorPc box(dir.path());
        EditorState editor;
        // Three different colours, so that a swapped or wrong one changes the attribute. Row 25
        // has its own pair: it is edited in the first colour on the second, where row 10 uses the
        // second on the third. In both rows the pair is reversed once the edit is over.
        editor.colours = FieldColours{3, 1, 7};
        box.keyboard.Add("x{Enter}");
        const EditOutcome outcome = EditField(box.con, editor, c.row, 40, "abc");
        EXPECT_EQ(outcome.text, "xbc");
        ASSERT_EQ(box.keyboard.photos.size(), 2u);
        // Photo 0 is taken before the x is read and photo 1 before Enter, so the first shows the
        // field as Start left it.
        const ScreenPhoto& first = box.keyboard.photos[0];
        for (int col = 40; col <= 42; ++col) {
            // The page is a flat array of 80 cells a row counted from 0, while rows and columns
            // count from 1.
            EXPECT_EQ(first.page[static_cast<std::size_t>((c.row - 1) * 80 + col - 1)].attr,
                      c.editing);
        }
        EXPECT_EQ(first.row, c.row);
        EXPECT_EQ(first.col, 40);
        EXPECT_TRUE(first.cursor_visible);
        EXPECT_EQ(box.keyboard.photos[1].col, 41);
        for (int col = 40; col <= 42; ++col)
            EXPECT_EQ(box.screen.At(c.row, col).attr, c.after);
        EXPECT_EQ(box.screen.RowText(c.row).substr(39), "xbc");
        EXPECT_EQ(box.screen.At(c.row, 43).attr, 0x07) << "nothing outside the field";
        EXPECT_EQ(box.screen.col(), 40) << "the cursor goes back to the field start";
    }
}

TEST(EditField, CursorShapesOfEachModeAndDisplay) {
    for (const bool monochrome : {false, true}) {
        SCOPED_TRACE(monochrome);
        TempDir dir;
        EditorPc box(dir.path());
        EditorState editor;
        editor.cursors = CursorShapes::For(monochrome);
        box.keyboard.Add("{Ins}x{Enter}");
        (void)EditField(box.con, editor, 3, 1, "ab ");
        ASSERT_EQ(box.keyboard.photos.size(), 3u);
        const int normal_start = monochrome ? 12 : 6;
        const int normal_end = monochrome ? 13 : 7;
        const int insert_end = monochrome ? 13 : 7;
        // The photos precede Ins, x and Enter in turn, so the shape set by Ins first shows in
        // photo 1.
        EXPECT_EQ(box.keyboard.photos[0].cursor_start, normal_start);
        EXPECT_EQ(box.keyboard.photos[0].cursor_end, normal_end);
        EXPECT_EQ(box.keyboard.photos[1].cursor_start, 1);
        EXPECT_EQ(box.keyboard.photos[1].cursor_end, insert_end);
        EXPECT_EQ(box.keyboard.photos[2].cursor_start, 1) << "still inserting after x";
    }
}

// The layout of a record in the macro file: 40 characters, cut or padded, then the asterisk and
// line end, 43 bytes in all.
std::string MacroRecord(const std::string& text) {
    std::string record = text;
    record.resize(40, ' ');
    return record + "*\r\n";
}

TEST(EditField, AltF10ThenAltSWritesRecord16OfTheMacroFile) {
    TempDir dir;
    dir.MakeDir("DATA");
    EditorPc box(dir.path());
    EditorState editor;
    editor.data_path = "C:\\DATA\\";
    editor.colours = FieldColours{3, 1, 7};
    // The load creates the file with 35 empty records, so the comparison below can show that
    // defining one macro leaves the other 34 as they were.
    ASSERT_TRUE(LoadAltKeyMacros(box.files, editor.data_path, editor.macros).ok());

    box.keyboard.Add("{Alt-F10}{Alt-S}{Enter}");
    const EditOutcome outcome = EditField(box.con, editor, 10, 20, "SMITH     ");
    EXPECT_EQ(outcome.text, "SMITH     ");
    EXPECT_EQ(outcome.exit, EditExit::Enter);
    EXPECT_EQ(box.display.beeps(), 0);
    // While the macro key is awaited the field blinks: FormB + 16 on DataF.
    ASSERT_EQ(box.keyboard.photos.size(), 3u);
    // Index 9 * 80 + 19 is row 10, column 20, the first character of the field. Photo 1 precedes
    // Alt-S and photo 2 precedes Enter, by which time the steady colours are back.
    EXPECT_EQ(box.keyboard.photos[1].page[9 * 80 + 19].attr, MakeAttribute(1 + 16, 7));
    EXPECT_EQ(box.keyboard.photos[2].page[9 * 80 + 19].attr, MakeAttribute(1, 7));

    std::string expected;
    // Alt-S has code 31 and so record 16, which begins at byte 15 * 43 = 645.
    for (int k = 1; k <= 35; ++k)
        expected += MacroRecord(k == 16 ? "SMITH<" : "<");
    EXPECT_EQ(dir.Read("DATA/ALTKEYS.DT4"), expected);
    EXPECT_EQ(editor.macros.Text(31), "SMITH<" + std::string(34, ' '));

    // The new macro types at once in the next field.
    box.keyboard.Add("{Alt-S}{Enter}");
    // The macros live in the editor state that both edits share, so the file need not be loaded
    // again. In this field of seven SMITH fits, and the < ends the macro without a beep.
    EXPECT_EQ(EditField(box.con, editor, 11, 20, "       ").text, "SMITH  ");
}

// A macro takes the longer of the trimmed text and the characters before the cursor, then a <.
// With "AB" and the cursor at 4, three characters stand before it, so one blank is kept; at 2
// there is only one, and the trimmed text wins. With 42 x's the < would be character 43, beyond
// the 40 that a record holds.
TEST(EditField, AMacroDefinedWithTheCursorPastTheTextKeepsThatManyCharacters) {
    const struct {
        std::string initial;
        const char* script;
        std::string macro;
    } cases[] = {
        {"AB   ", "{End}{Right}{Alt-F10}{Alt-Q}", "AB <"},  // p = 4: "AB " and "<"
        {"AB   ", "{Right}{Alt-F10}{Alt-Q}", "AB<"},        // p = 2: the trimmed text
        {"     ", "{Alt-F10}{Alt-Q}", "<"},                 // an empty macro
        {std::string(42, 'x'), "{Alt-F10}{Alt-Q}", std::string(40, 'x')},  // cut: "<" lost
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TempDir dir;
        EditorPc box(dir.path());
        EditorState editor;
        (void)Feed(box, editor, c.initial, c.script);
        const std::string& expected = c.macro;
        std::string padded = expected;
        padded.resize(40, ' ');
        EXPECT_EQ(editor.macros.Text(16), padded);
        // No macros were loaded here, so there was no file before. Alt-Q is record 1 at byte 0,
        // and the new file holds just its 43 bytes.
        const std::string file = dir.Read("ALTKEYS.DT4");
        EXPECT_EQ(file, MacroRecord(expected)) << "record 1 written alone";
    }
}

TEST(EditField, AltF10FollowedByAnotherKeyBeepsAndEditingGoesOn) {
    TempDir dir;
    EditorPc box(dir.path());
    EditorState editor;
    // The x is used up as the answer to Alt-F10: it beeps and is not typed. Right then moves to
    // position 2, where y replaces the b.
    const EditRun run = Feed(box, editor, "abc", "{Alt-F10}x{Right}y");
    EXPECT_EQ(run.text, "ayc");
    EXPECT_EQ(run.beeps, 1);
    // A refused macro key must not create the file.
    EXPECT_FALSE(dir.Exists("ALTKEYS.DT4"));
}

}  // namespace
}  // namespace console
