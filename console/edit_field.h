// The field editor behind every prompt of the chart program.
//
// A field is a fixed-width text at a row and column of the screen; its width
// w is the length of the text it starts with and never changes. The cursor
// position p runs from 1 to w + 1 (one place after the field). Typing
// overwrites, or inserts when insert mode is on; Esc blanks the field and a
// second Esc brings the text back; Alt with a letter types a macro and
// Alt-F10 defines one. The edit ends only on one of these keys, whose code is
// returned as the EditExit:
//
//   0 Enter   1 Shift-Tab, Up   2 Tab, Down   3 F1, Ctrl-F1, Ctrl-F2
//   4 F5      5 F9              6 F7          7 F8
//
// Colours: while a field is edited it is written foreground FormB on
// background DataF (on row 25: FormF on FormB); afterwards DataF on FormB
// (on row 25: FormB on FormF).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/alt_key_macros.h"
#include "console/console.h"
#include "platform/keys.h"

namespace console {

enum class EditExit : int {
    Enter = 0,
    Previous = 1,  // Shift-Tab or Up
    Next = 2,      // Tab or Down
    F1 = 3,        // also Ctrl-F1 and Ctrl-F2
    F5 = 4,
    F9 = 5,
    F7 = 6,
    F8 = 7,
};

// The form, background and data colours (options FormF, FormB, DataF).
struct FieldColours {
    int FormF = 7;
    int FormB = 0;
    int DataF = 7;
};

struct CursorShape {
    int start = 6;
    int end = 7;
};

struct CursorShapes {
    CursorShape NormalCursor{6, 7};  // overwrite mode
    CursorShape InsertCursor{1, 7};  // insert mode
    // The shapes of a colour or a monochrome display.
    static CursorShapes For(bool monochrome);
};

// What every edit reads: the colours at the time of the call, the cursor
// shapes, the macros, and the data path under which ALTKEYS.DT4 lies.
struct EditorState {
    FieldColours colours;
    CursorShapes cursors;
    AltKeyMacros macros;
    std::string data_path;
};

struct EditOutcome {
    std::string text;  // exactly as wide as the text the edit started with
    EditExit exit = EditExit::Enter;
};

// Edits `text` at `row`, `column` until a key of the EditExit table ends it.
// `text` must not be empty.
EditOutcome EditField(Console& con, EditorState& editor, int row, int column,
                      std::string_view text);

// One edit, a key at a time. EditField is Start, then for each key ShowCursor,
// a key read and HandleKey until it returns an exit, then Finish.
class FieldEdit {
public:
    FieldEdit(Console& con, EditorState& editor, int row, int column, std::string_view text);

    void Start();
    // Shows the cursor at the current position in the shape of the mode.
    void ShowCursor();
    // Acts on one key; the exit when the key ends the edit. Alt-F10 reads the
    // key that names the macro itself.
    std::optional<EditExit> HandleKey(platform::Key key);
    void Finish();

    const std::string& text() const { return text_; }
    int position() const { return p_; }  // 1 to w + 1
    bool insert() const { return insert_; }
    int width() const { return static_cast<int>(text_.size()); }

private:
    void TypeCharacter(std::uint8_t ch);
    std::optional<EditExit> OtherKey(platform::Key key);
    void Backspace();
    void Escape();
    void End();
    void Delete();
    void TypeMacro(std::uint8_t ext_code);
    void DefineMacro();
    // Tells the user for a moment that a macro could not be stored.
    void SayMacroNotSaved();

    // Writes positions `from` to `to` of the text in the given colours.
    void WriteRange(int from, int to, int foreground, int background);
    // In the editing colours: position p alone, or p to the end of the field.
    void WriteAt(int p) { WriteRange(p, p, edit_fg_, edit_bg_); }
    void WriteFrom(int p) { WriteRange(p, width(), edit_fg_, edit_bg_); }
    void WriteAll(int foreground, int background) {
        WriteRange(1, width(), foreground, background);
    }
    bool BlankFrom(int from) const;

    Console& con_;
    EditorState& editor_;
    int row_;
    int column_;
    std::string text_;
    int p_ = 1;
    bool insert_ = false;
    bool insert_was_on_ = false;  // the mode before the current key
    std::string saved_;           // the text Esc put aside; empty when none
    int edit_fg_ = 0;
    int edit_bg_ = 0;
};

}  // namespace console
