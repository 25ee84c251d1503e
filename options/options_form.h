// Running one options screen: its command field, then its fields by the
// moving rules, until F1 accepts the screen.
//
//   EditExit            from the command field       from any other field
//   1 Shift-Tab, Up     to the last field            to the previous field
//                                                    (from field 1 the last)
//   2 Tab, Down         to field 1                   to the next field
//                                                    (from the last field 1)
//   3 F1                accept the screen            accept the screen
//   0 Enter, 4-7        the command field again      to the next field
//                                                    (from the last field 1)
//
// The command field is reached only when a screen starts; once the user has
// moved into the fields only F1 leaves them.
#pragma once

#include <functional>
#include <span>

#include "console/console.h"
#include "console/edit_field.h"
#include "options/options_fields.h"
#include "options/options_file.h"

namespace options {

inline constexpr int kCommandField = 0;
inline constexpr int kAcceptScreen = -1;

// The field that follows `field` (0 = the command field) when its edit ended
// with `exit`, on a screen whose last field is `last`; kAcceptScreen for F1.
int FieldAfter(int field, console::EditExit exit, int last);

// What a screen works on: the screen and keyboard, the editor's state (its
// colours are 7, 0 and 7 while the forms are shown) and the working copy.
struct OptionsForm {
    console::Console& con;
    console::EditorState& editor;
    OptionsFile& working;
};

// Edits the fields of a screen from `first` on until F1 accepts it. A number
// outside its field's range beeps and the field is edited again, whatever key
// ended the edit; the bad value never reaches the working copy. After a valid
// edit a rewritten number stands at column 35 in signed-number form.
void EditFields(OptionsForm& form, std::span<const FormField> fields, int first);

// The whole screen: `prompt` edits the command field and returns the key
// that ended it, until the screen is accepted.
void RunForm(OptionsForm& form, std::span<const FormField> fields,
             const std::function<console::EditExit()>& prompt);

}  // namespace options
