// The moving rules and the editing loop of the options screens.
#include "options/options_form.h"

#include <string>

namespace options {

// Runs a screen as a chain of edits in which FieldAfter alone picks the next field. RunForm
// repeats the prompt until its key leads away from the command field, then hands over to
// EditFields, which returns only on F1. From fields 1 to last, FieldAfter never gives 0: with last
// = 16, Next from 16 gives 1 and Previous from 1 gives 16. A valid value is stored in the working
// copy before the next field's start text is taken from it.
int FieldAfter(int field, console::EditExit exit, int last) {
    using console::EditExit;
    if (exit == EditExit::F1)
        return kAcceptScreen;
    if (field == kCommandField) {
        switch (exit) {
            case EditExit::Previous:
                return last;
            case EditExit::Next:
                return 1;
            default:
                return kCommandField;
        }
    }
    if (exit == EditExit::Previous)
        return field == 1 ? last : field - 1;
    return field == last ? 1 : field + 1;
}

void EditFields(OptionsForm& form, std::span<const FormField> fields, int first) {
    // Field 0 counts in the size, so the last index is also the number of setting fields.
    const int last = static_cast<int>(fields.size()) - 1;
    int number = first;
    std::string text = StartText(fields[static_cast<std::size_t>(number)], form.working);
    for (;;) {
        const FormField& field = fields[static_cast<std::size_t>(number)];
        const console::EditOutcome edit =
            console::EditField(form.con, form.editor, field.row, field.column, text);
        if (field.kind == FieldKind::Number) {
            const long value = FieldNumber(edit.text);
            if (!InRange(field, value)) {
                // The same field again, starting from what was typed.
                form.con.Beep();
                // Jumping back here skips FieldAfter, so even F1 cannot accept the screen while
                // the number is out of range.
                text = edit.text;
                continue;
            }
            form.working[field.number] = static_cast<int>(value);
            if (field.rewritten) {
                // The typed text goes first: a number written shorter than
                // it (" 7 " for "  7", " 2 " for "2.5") would leave its last
                // characters beside the value.
                form.con.Locate(field.row, field.column);
                form.con.Print(std::string(static_cast<std::size_t>(field.width), ' '));
                form.con.Locate(field.row, kValueColumn);
                form.con.PrintNumber(value);
            }
        } else if (field.kind == FieldKind::Text) {
            TextOf(form.working, field.text) = edit.text;
        }
        number = FieldAfter(number, edit.exit, last);
        if (number == kAcceptScreen)
            return;
        // Taken after the store above, so a field reached again starts from its new value.
        text = StartText(fields[static_cast<std::size_t>(number)], form.working);
    }
}

void RunForm(OptionsForm& form, std::span<const FormField> fields,
             const std::function<console::EditExit()>& prompt) {
    const int last = static_cast<int>(fields.size()) - 1;
    for (;;) {
        // The prompt's key is judged as if it came from field 0: F1 ends the screen with no field
        // edited, Tab gives field 1, and Enter gives 0 again, which repeats the prompt.
        const int next = FieldAfter(kCommandField, prompt(), last);
        if (next == kAcceptScreen)
            return;
        if (next != kCommandField) {
            EditFields(form, fields, next);
            return;
        }
    }
}

}  // namespace options
