// The field editor.
#include "console/edit_field.h"

#include <array>

#include "platform/text.h"

namespace console {
namespace {

// Runs one edit of a fixed-width field. EditField draws the field in its editing colours, then
// loops over cursor, key and HandleKey until a key yields an exit, and Finish redraws the field in
// its resting colours. Text keys go to TypeCharacter and the others to OtherKey; both work on the
// shared text_, cursor position p_ and mode insert_, and repaint what they changed. Each change to
// text_ keeps its length, because that length is the field width. Macros live in the EditorState,
// so they outlast the edit.
constexpr int kStatusRow = 25;
constexpr int kBlinking = 16;

}  // namespace

CursorShapes CursorShapes::For(bool monochrome) {
    if (monochrome)
        return CursorShapes{{12, 13}, {1, 13}};
    return CursorShapes{{6, 7}, {1, 7}};
}

EditOutcome EditField(Console& con, EditorState& editor, int row, int column,
                      std::string_view text) {
    FieldEdit edit(con, editor, row, column, text);
    edit.Start();
    for (;;) {
        // Needed before every key, because HandleKey hides the cursor for keys that are not text
        // and a key may change the mode and so the shape.
        edit.ShowCursor();
        if (const std::optional<EditExit> exit = edit.HandleKey(con.ReadKey())) {
            edit.Finish();
            return EditOutcome{edit.text(), *exit};
        }
    }
}

FieldEdit::FieldEdit(Console& con, EditorState& editor, int row, int column, std::string_view text)
    : con_(con), editor_(editor), row_(row), column_(column), text_(text) {}

void FieldEdit::Start() {
    p_ = 1;
    insert_ = false;
    saved_.clear();
    const FieldColours& c = editor_.colours;
    // The chosen pair is kept for the whole edit: every repaint uses it, and DefineMacro returns
    // to it after blinking.
    if (row_ == kStatusRow) {
        edit_fg_ = c.FormF;
        edit_bg_ = c.FormB;
    } else {
        edit_fg_ = c.FormB;
        edit_bg_ = c.DataF;
    }
    con_.Locate(row_, column_);
    con_.ShowCursor(true);
    WriteAll(edit_fg_, edit_bg_);
}

void FieldEdit::ShowCursor() {
    const CursorShape shape = insert_ ? editor_.cursors.InsertCursor : editor_.cursors.NormalCursor;
    con_.CursorShape(shape.start, shape.end);
    // With column_ 10 and a width of 5, p_ runs from 1 to 6 and the cursor from column 10 to 15,
    // one place past the last character.
    con_.Locate(row_, column_ + p_ - 1);
    con_.ShowCursor(true);
}

std::optional<EditExit> FieldEdit::HandleKey(platform::Key key) {
    if (!key.IsExtended() && key.ascii >= 31) {
        TypeCharacter(key.ascii);
        return std::nullopt;
    }
    con_.ShowCursor(false);
    // Any key that is not text switches insert mode off, so typing after Left overwrites. The
    // earlier mode is kept first because Ins has to reverse it.
    insert_was_on_ = insert_;
    insert_ = false;
    return OtherKey(key);
}

void FieldEdit::TypeCharacter(std::uint8_t ch) {
    const int w = width();
    // One place after the field there is no character to overwrite.
    if (p_ > w) {
        con_.Beep();
        return;
    }
    if (!insert_) {
        text_[static_cast<std::size_t>(p_ - 1)] = static_cast<char>(ch);
        WriteAt(p_);
        ++p_;
        return;
    }
    // Inserting drops the last character, so it must be a blank. In a field of width 4 holding AB,
    // typing X at position 2 gives AXB and leaves p_ at 3.
    if (!(p_ < w && text_.back() == ' ')) {
        con_.Beep();
        return;
    }
    text_.insert(static_cast<std::size_t>(p_ - 1), 1, static_cast<char>(ch));
    text_.pop_back();
    WriteFrom(p_);
    ++p_;
}

std::optional<EditExit> FieldEdit::OtherKey(platform::Key key) {
    namespace ext = platform::ext;
    if (!key.IsExtended()) {
        switch (key.ascii) {
            case platform::kEnter:
                return EditExit::Enter;
            case platform::kBackspace:
                Backspace();
                break;
            case platform::kEsc:
                Escape();
                break;
            case platform::kTab:
                return EditExit::Next;
            default:
                break;  // ignored
        }
        return std::nullopt;
    }
    switch (key.ext) {
        case ext::Down:
            return EditExit::Next;
        case ext::ShiftTab:
        case ext::Up:
            return EditExit::Previous;
        case ext::Home:
            p_ = 1;
            break;
        case ext::End:
            End();
            break;
        case ext::F1:
        case ext::CtrlF1:
        case ext::CtrlF2:
            return EditExit::F1;
        case ext::Left:
            if (p_ > 1)
                --p_;
            break;
        case ext::Right:
            // The last step may reach width() + 1, where typing beeps and Delete does nothing.
            if (p_ <= width())
                ++p_;
            break;
        case ext::F5:
            return EditExit::F5;
        case ext::F9:
            return EditExit::F9;
        case ext::F7:
            return EditExit::F7;
        case ext::F8:
            return EditExit::F8;
        case ext::Ins:
            // insert_ is already false here, so the reversal has to start from the saved mode.
            insert_ = !insert_was_on_;
            break;
        case ext::Del:
            Delete();
            break;
        case ext::AltF10:
            DefineMacro();
            break;
        default:
            if (IsMacroKey(key.ext))
                TypeMacro(key.ext);
            break;  // any other key is ignored
    }
    return std::nullopt;
}

void FieldEdit::Backspace() {
    if (p_ == 1)
        return;
    // With nothing but blanks from the cursor on, blanking one cell gives the same text as
    // shifting, with one cell to repaint. After the last position the rest is empty and counts as
    // blank. Otherwise the tail moves left: ABC with p_ 3 becomes AC with p_ 2.
    if (BlankFrom(p_)) {
        --p_;
        text_[static_cast<std::size_t>(p_ - 1)] = ' ';
        WriteAt(p_);
        return;
    }
    text_.erase(static_cast<std::size_t>(p_ - 2), 1);
    text_.push_back(' ');
    --p_;
    WriteFrom(p_);
}

void FieldEdit::Escape() {
    // An empty saved_ means nothing is put aside, which works because a field is never empty, only
    // blank. If something was typed after the first Esc, the next Esc saves that newer text in
    // place of the older one.
    if (saved_.empty() || !BlankFrom(1)) {
        saved_ = text_;
        text_.assign(text_.size(), ' ');
    } else {
        text_ = saved_;
        saved_.clear();
    }
    WriteFrom(1);
    p_ = 1;
}

// Goes to the place after the last character that is not blank, but stays on the last position of
// a full field. At width 5, AB gives 3, while ABCD and ABCDE both give 5.
void FieldEdit::End() {
    const std::size_t last = text_.find_last_not_of(' ');
    if (last == std::string::npos) {
        p_ = 1;
    } else if (static_cast<int>(last) + 1 == width()) {
        p_ = width();
    } else {
        p_ = static_cast<int>(last) + 2;
    }
}

void FieldEdit::Delete() {
    // Without this check erase would remove nothing there and push_back would widen the field.
    if (p_ > width())
        return;
    text_.erase(static_cast<std::size_t>(p_ - 1), 1);
    text_.push_back(' ');
    WriteFrom(p_);
}

// Overwrites from the cursor on, since HandleKey has already switched insert mode off. The first
// '<' ends the macro; when the field is full it beeps and the characters already written stay.
void FieldEdit::TypeMacro(std::uint8_t ext_code) {
    for (const char ch : platform::TrimRight(editor_.macros.Text(ext_code))) {
        if (ch == '<')
            return;
        if (p_ > width()) {
            con_.Beep();
            return;
        }
        text_[static_cast<std::size_t>(p_ - 1)] = ch;
        WriteAt(p_);
        ++p_;
    }
}

void FieldEdit::DefineMacro() {
    const FieldColours& c = editor_.colours;
    // The cursor is hidden by now, so the blinking field shows that the key to define is awaited.
    WriteAll(c.FormB + kBlinking, c.DataF);
    const platform::Key key = con_.ReadKey();
    WriteAll(edit_fg_, edit_bg_);
    if (!key.IsExtended() || !IsMacroKey(key.ext)) {
        con_.Beep();
        return;
    }
    // Blanks after the text count only up to the cursor: Mr with p_ 4 is stored with one blank
    // after it, with p_ 3 without. The '<' added below stands behind such blanks, so trimming in
    // TypeMacro does not lose them.
    const std::string_view trimmed = platform::TrimRight(text_);
    std::string macro(static_cast<int>(trimmed.size()) >= p_ - 1
                          ? trimmed
                          : std::string_view(text_).substr(0, static_cast<std::size_t>(p_ - 1)));
    macro += '<';
    editor_.macros.Set(key.ext, macro);
    // A macro file that cannot be written (a read-only disk or file) keeps
    // the macro for this run only; the beep and a note say it was not stored.
    if (!WriteAltKeyMacro(con_.pc().files(), editor_.data_path, key.ext, macro).ok()) {
        con_.Beep();
        SayMacroNotSaved();
    }
}

void FieldEdit::SayMacroNotSaved() {
    // The note takes the bottom row, or the row above when the field is on
    // it, for a moment; the row then comes back as it was.
    const int row = row_ == kStatusRow ? kStatusRow - 1 : kStatusRow;
    platform::Screen& screen = con_.screen();
    std::array<platform::Cell, platform::kCols> kept{};
    for (int col = 1; col <= platform::kCols; ++col)
        kept[static_cast<std::size_t>(col - 1)] = screen.At(row, col);
    const FieldColours& c = editor_.colours;
    std::string note = "The macro cannot be saved in ALTKEYS.DT4; it works until the program ends.";
    note.resize(platform::kCols, ' ');
    screen.PutText(row, 1, note, platform::MakeAttribute(c.FormF, c.FormB));
    // A key that cuts the pause short stays waiting and becomes the next key of the edit.
    con_.Pause(3);
    for (int col = 1; col <= platform::kCols; ++col) {
        const platform::Cell cell = kept[static_cast<std::size_t>(col - 1)];
        screen.Put(row, col, cell.ch, cell.attr);
    }
}

void FieldEdit::Finish() {
    const FieldColours& c = editor_.colours;
    con_.Locate(row_, column_);
    if (row_ == kStatusRow) {
        WriteAll(c.FormB, c.FormF);
    } else {
        WriteAll(c.DataF, c.FormB);
    }
}

// Both positions are 1-based and inclusive, so 2 to 4 writes three characters. The console's
// current colours change too and stay as set here after the edit.
void FieldEdit::WriteRange(int from, int to, int foreground, int background) {
    con_.Colour(foreground, background);
    const auto first = static_cast<std::size_t>(from - 1);
    const auto count = static_cast<std::size_t>(to - from + 1);
    con_.screen().PutText(row_, column_ + from - 1, std::string_view(text_).substr(first, count),
                          platform::MakeAttribute(foreground, background));
    con_.pc().Changed();
}

bool FieldEdit::BlankFrom(int from) const {
    return std::string_view(text_)
               .substr(static_cast<std::size_t>(from - 1))
               .find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace console
