// The field tables of the options screens.
#include "options/options_fields.h"

#include <cstdlib>

#include "console/number_value.h"

namespace options {
namespace {

// A field one character wide that is tied to no setting; StartText leaves it blank.
constexpr FormField Command(int row, int column) {
    return FormField{row, column, 1, FieldKind::Command};
}

// A setting with a fixed range, both ends included. These fields all start in column 36, so only
// the row and the width differ.
constexpr FormField Number(int row, int width, Setting setting, long low, long high) {
    return FormField{row, 36, width, FieldKind::Number, setting, low, high, true};
}

// A printer code: 0 or more, left as typed.
constexpr FormField Code(int row, int column, Setting setting) {
    // Without an upper bound InRange tests the low end only, so 255 and 999 both pass.
    return FormField{row, column, 3, FieldKind::Number, setting, 0, kNoUpperBound, false};
}

// StartText reads only `text` for this kind. The setting and bounds are given because the members
// are filled by position and `text` comes last.
constexpr FormField Text(int row, int column, int width, TextSetting text) {
    return FormField{row,           column, width, FieldKind::Text, Setting::FormF, 0,
                     kNoUpperBound, false,  text};
}

using S = Setting;
using T = TextSetting;

// clang-format off
constexpr FormField kScreen1[] = {
    /*  0 */ Command(24, 78),
    /*  1 */ Number(3, 2, S::FormF, 0, 15),
    /*  2 */ Number(4, 2, S::DataF, 0, 15),
    /*  3 */ Number(5, 2, S::FormB, 0, 15),
    /*  4 */ Number(6, 2, S::Date, 0, 9),
    /*  5 */ Text(7, 36, 9, T::Othr1),
    /*  6 */ Text(8, 36, 9, T::Othr2),
    /*  7 */ Text(9, 36, 9, T::Othr3),
    /*  8 */ Text(10, 36, 9, T::Othr4),
    /*  9 */ Text(11, 34, 11, T::Othr5),
    /* 10 */ Text(12, 36, 9, T::OthrM),
    /* 11 */ Number(13, 1, S::CHECK, 0, 1),
    /* 12 */ Number(14, 1, S::Clock, 0, 1),
    /* 13 */ Number(15, 1, S::Caplk, 0, 1),
    /* 14 */ Number(16, 1, S::Efcts, 0, 1),
    /* 15 */ Text(17, 36, 42, T::PathF),
};

// One column for each of the seven codes of a sequence, six apart: three for the digits and three
// between fields, from 36 up to 36 + 6 * 6 = 72.
constexpr int kCodeColumns[7] = {36, 42, 48, 54, 60, 66, 72};

// The numbers at the left are positions in the table, with the command field at 0. A row of
// printer codes takes seven entries, so Comp starts at 10, Reg at 17, Bold at 24 and Boff at 31,
// and BoCm follows at 38. A field put in or taken out moves the position of every later one.
constexpr FormField kScreen2[] = {
    /*  0 */ Command(25, 78),
    /*  1 */ Number(3, 3, S::Vert, 0, 255),
    /*  2 */ Number(4, 3, S::Horz, 0, 255),
    /*  3 */ Number(5, 3, S::Cor, 0, 255),
    /*  4 */ Number(6, 3, S::Right, 0, 255),
    /*  5 */ Number(7, 3, S::Down, 0, 255),
    /*  6 */ Number(8, 1, S::ShoGN, 0, 1),
    /*  7 */ Number(9, 1, S::LPT, 1, 2),
    /*  8 */ Number(10, 1, S::HEAD, 0, 9),
    /*  9 */ Number(11, 1, S::Pause, 0, 1),
    /* 10 */ Code(12, kCodeColumns[0], S::Comp1), Code(12, kCodeColumns[1], S::Comp2),
             Code(12, kCodeColumns[2], S::Comp3), Code(12, kCodeColumns[3], S::Comp4),
             Code(12, kCodeColumns[4], S::Comp5), Code(12, kCodeColumns[5], S::Comp6),
             Code(12, kCodeColumns[6], S::Comp7),
    /* 17 */ Code(13, kCodeColumns[0], S::Reg1), Code(13, kCodeColumns[1], S::Reg2),
             Code(13, kCodeColumns[2], S::Reg3), Code(13, kCodeColumns[3], S::Reg4),
             Code(13, kCodeColumns[4], S::Reg5), Code(13, kCodeColumns[5], S::Reg6),
             Code(13, kCodeColumns[6], S::Reg7),
    /* 24 */ Code(14, kCodeColumns[0], S::Bold1), Code(14, kCodeColumns[1], S::Bold2),
             Code(14, kCodeColumns[2], S::Bold3), Code(14, kCodeColumns[3], S::Bold4),
             Code(14, kCodeColumns[4], S::Bold5), Code(14, kCodeColumns[5], S::Bold6),
             Code(14, kCodeColumns[6], S::Bold7),
    /* 31 */ Code(15, kCodeColumns[0], S::Boff1), Code(15, kCodeColumns[1], S::Boff2),
             Code(15, kCodeColumns[2], S::Boff3), Code(15, kCodeColumns[3], S::Boff4),
             Code(15, kCodeColumns[4], S::Boff5), Code(15, kCodeColumns[5], S::Boff6),
             Code(15, kCodeColumns[6], S::Boff7),
    /* 38 */ Number(16, 1, S::BoCm, 0, 1),
    /* 39 */ Number(17, 1, S::Bcksp, 0, 1),
    /* 40 */ Number(18, 1, S::CRwo, 0, 1),
    /* 41 */ Number(19, 2, S::Grfsp, 0, 99),
    /* 42 */ Number(20, 1, S::CRLF, 0, 3),
    /* 43 */ Text(21, 36, 42, T::Init1),
    /* 44 */ Text(22, 36, 42, T::Init2),
    /* 45 */ Text(23, 36, 42, T::Init3),
};
// clang-format on

// The text setting in a working copy, const or not.
template <class Options>
auto& TextIn(Options& options, TextSetting text) {
    // One template serves both TextOf overloads: the reference it returns is const when `options`
    // is. A new TextSetting needs its own case, or it ends at the PathF return below the switch.
    switch (text) {
        case TextSetting::Othr1:
            return options[Caption::Othr1];
        case TextSetting::Othr2:
            return options[Caption::Othr2];
        case TextSetting::Othr3:
            return options[Caption::Othr3];
        case TextSetting::Othr4:
            return options[Caption::Othr4];
        case TextSetting::Othr5:
            return options[Caption::Othr5];
        case TextSetting::OthrM:
            return options[Caption::OthrM];
        case TextSetting::PathF:
            break;
        case TextSetting::Init1:
            // Init counts from 0, so Init1 is element 0 and Init3 element 2.
            return options.Init[0];
        case TextSetting::Init2:
            return options.Init[1];
        case TextSetting::Init3:
            return options.Init[2];
    }
    return options.PathF;
}

}  // namespace

// The span looks at a table that lasts for the whole run, so a caller may keep it; its indexes are
// the numbers noted beside the entries.
std::span<const FormField> Screen1Fields() {
    return kScreen1;
}

std::span<const FormField> Screen2Fields() {
    return kScreen2;
}

// The result has exactly `field.width` characters for every kind of field, whatever the length of
// the stored value.
std::string StartText(const FormField& field, const OptionsFile& options) {
    const auto width = static_cast<std::size_t>(field.width);
    switch (field.kind) {
        case FieldKind::Command:
            break;
        case FieldKind::Number: {
            // The sign is dropped, and the digits stand at the left: 7 in a field two wide starts
            // as "7" and one blank.
            std::string digits =
                std::to_string(std::labs(static_cast<long>(options[field.number])));
            digits.resize(width, ' ');
            return digits;
        }
        case FieldKind::Text: {
            std::string text = TextOf(options, field.text);
            // Pads a short text and cuts a long one: a caption of six characters gets three blanks
            // in a field nine wide.
            text.resize(width, ' ');
            return text;
        }
    }
    return std::string(width, ' ');
}

// Gives the whole number that InRange takes; how odd input is read is decided by
// RoundedNumberValue.
long FieldNumber(std::string_view edited) {
    return console::RoundedNumberValue(edited);
}

bool InRange(const FormField& field, long value) {
    // With Grfsp at 0 to 99, 99 passes and 100 does not. kNoUpperBound is a mark and not a limit,
    // so it is tested before the value is compared with `high`.
    return value >= field.low && (field.high == kNoUpperBound || value <= field.high);
}

// Returns the string inside `options` and not a copy: an assignment through it changes the working
// copy at once, with no padding or cutting to the field width, and the reference must not outlive
// `options`.
std::string& TextOf(OptionsFile& options, TextSetting text) {
    return TextIn(options, text);
}

const std::string& TextOf(const OptionsFile& options, TextSetting text) {
    return TextIn(options, text);
}

}  // namespace options
