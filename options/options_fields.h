// The fields of the two options screens, in their order. Field 0 of each
// screen is its command field; fields 1 to the last edit one setting each of
// the working copy of the options.
//
// A number field starts with the value's digits (without a sign), padded with
// blanks or cut to the field width, so a width-1 field shows only the first
// digit. When the edit ends the text is read as a number and rounded; letters
// read as 0. A text field edits the stored text in its own width.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "options/options_file.h"

namespace options {

enum class FieldKind { Command, Number, Text };

// The texts the screens edit.
enum class TextSetting { Othr1, Othr2, Othr3, Othr4, Othr5, OthrM, PathF, Init1, Init2, Init3 };

// The printer codes have no upper bound on the screen.
inline constexpr long kNoUpperBound = -1;
// The column at which a number is written again after a valid edit.
inline constexpr int kValueColumn = 35;

struct FormField {
    int row;
    int column;
    int width;
    FieldKind kind;
    Setting number = Setting::FormF;  // a number field's setting
    long low = 0;
    long high = kNoUpperBound;
    // A number written again at kValueColumn in signed-number form after a
    // valid edit; the printer codes are left as typed.
    bool rewritten = false;
    TextSetting text = TextSetting::PathF;  // a text field's setting
};

std::span<const FormField> Screen1Fields();
std::span<const FormField> Screen2Fields();

// The text a field's edit starts with.
std::string StartText(const FormField& field, const OptionsFile& options);

// The number an edited number field holds.
long FieldNumber(std::string_view edited);
bool InRange(const FormField& field, long value);

// The stored text of a text field (9 or 11 characters for a caption, 42 for
// the path and the printer code strings).
std::string& TextOf(OptionsFile& options, TextSetting text);
const std::string& TextOf(const OptionsFile& options, TextSetting text);

}  // namespace options
