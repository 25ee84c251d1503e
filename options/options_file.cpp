// The byte layout of FOPTIONS.DT4.
#include "options/options_file.h"

#include <cstdlib>
#include <stdexcept>

#include "console/number_value.h"

namespace options {
namespace {

// Converts the settings between OptionsFile and the fixed byte layout. Encoding only appends, so
// units must go out in file order and each must have its exact length, or everything after it
// shifts. Decoding instead jumps to computed offsets and never looks at the labels, "=" or CR LF.
// Both directions pass text through Fixed, which makes short or missing text blanks and keeps
// every width exact.
constexpr int kSingleLines = 54;       // lines 1-54; line 54 is EXTR7
// Captions start at byte 27 x 22 = 594, just where the 54 single lines end (54 x 11). The two
// constants must agree, because the writer depends on the first and the reader on the second.
constexpr int kFirstCaptionUnit = 28;  // 22-byte units 28-36
constexpr int kFillerCaptionUnits = 3;
// Six captions and three fillers take 9 x 22 = 198 bytes, which brings the position to 792 = 12 x
// 66, the start of unit 13.
constexpr int kFirstBlockUnit = 13;  // 66-byte units 13-17
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFillerLabel = "Othr ";

constexpr ValueForm P = ValueForm::Plain;
constexpr ValueForm C = ValueForm::Code;
constexpr ValueForm H = ValueForm::Character;

// Lines 1-54: label and value form.
// clang-format off
const SingleLine kSingleLineTable[kSingleLines] = {
    {"FormF", P}, {"FormB", P}, {"DataF", P}, {"Date ", P}, {"Clock", P},
    {"Comp1", C}, {"Comp2", C}, {"Comp3", C}, {"Comp4", C}, {"Comp5", C}, {"Comp6", C}, {"Comp7", C},
    {"Reg1 ", C}, {"Reg2 ", C}, {"Reg3 ", C}, {"Reg4 ", C}, {"Reg5 ", C}, {"Reg6 ", C}, {"Reg7 ", C},
    {"Bold1", C}, {"Bold2", C}, {"Bold3", C}, {"Bold4", C}, {"Bold5", C}, {"Bold6", C}, {"Bold7", C},
    {"Boff1", C}, {"Boff2", C}, {"Boff3", C}, {"Boff4", C}, {"Boff5", C}, {"Boff6", C}, {"Boff7", C},
    {"Grfsp", P}, {"Pause", P}, {"Caplk", P}, {"Bo/cm", P}, {"Bcksp", P}, {"CRw/o", P}, {"CR&LF", P},
    {"Horz ", H}, {"Vert ", H}, {"Cor. ", H}, {"Right", H}, {"Down ", H},
    {"ShoGN", P}, {"LPT  ", P}, {"HEAD ", P}, {"CHECK", P}, {"Efcts", P}, {"Outpt", P},
    {"Month", P}, {"Enter", P}, {"EXTR7", P},
};
// clang-format on

const char* const kCaptionLabels[kCaptions] = {"Othr1", "Othr2", "Othr3",
                                               "Othr4", "Othr5", "OthrM"};
const char* const kBlockLabels[4] = {"PathF", "Init1", "Init2", "Init3"};

// Cuts or pads on the right, so the result has exactly `width` characters: "abc" in 5 gives "abc"
// and two blanks.
std::string Fixed(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// The sign is dropped here: -5 gives "5". Only the plain form puts it back.
std::string Digits(int value) {
    const long magnitude = std::labs(static_cast<long>(value));
    return std::to_string(magnitude);
}

// `bytes` from `offset`, `length` long; missing bytes are blanks.
std::string Unit(std::string_view bytes, std::size_t offset, std::size_t length) {
    // The offset is tested first because substr throws when it lies past the end. A unit that is
    // only partly there keeps its bytes and is padded by Fixed.
    return Fixed(offset < bytes.size() ? bytes.substr(offset, length) : std::string_view(), length);
}

// 5 + 1 + 11 + 3 + 2 = 22 bytes, provided the label has 5 characters.
std::string DoubleLine(std::string_view label, std::string_view text) {
    std::string unit(label);
    unit += '=';
    unit += Fixed(text, kCaptionFieldLength);
    unit += "   ";
    unit += kLineEnd;
    return unit;
}

// 5 + 1 + 42 + 16 + 2 = 66 bytes, again with a 5-character label.
std::string Block(std::string_view label, std::string_view text) {
    std::string unit(label);
    unit += '=';
    unit += Fixed(text, kBlockTextLength);
    unit += std::string(16, ' ');
    unit += kLineEnd;
    return unit;
}

}  // namespace

std::size_t CaptionWidth(Caption caption) {
    return caption == Caption::Othr5 ? 11 : 9;
}

const SingleLine& SingleLineOf(int line) {
    if (line < 1 || line > kSingleLines)
        throw std::out_of_range("options line");
    return kSingleLineTable[line - 1];
}

std::string FormatValue(int value, ValueForm form) {
    switch (form) {
        case ValueForm::Plain: {
            // The sign takes one of the three characters, so only -99 to 99 fit whole; 1234
            // becomes " 12".
            std::string text = (value < 0 ? "-" : " ") + Digits(value);
            if (text.size() < 3)
                return std::string(3 - text.size(), ' ') + text;
            return text.substr(0, 3);
        }
        case ValueForm::Code: {
            // The cut comes before the padding, so the blank after the digits survives when there
            // is room: 7 gives "7 " and then " 7 ", while 1234 gives "123".
            std::string text = (Digits(value) + " ").substr(0, 3);
            return std::string(3 - text.size(), ' ') + text;
        }
        case ValueForm::Character:
            return Fixed((Digits(value) + "  ").substr(0, 3), 3);
    }
    // Reached only by a value outside the three forms; three blanks still keep the line at 11
    // bytes.
    return "   ";
}

int ReadValue(std::string_view field) {
    return static_cast<int>(console::RoundedNumberValue(field));
}

void OptionsFile::SetCaption(Caption c, std::string_view text) {
    (*this)[c] = Fixed(text, CaptionWidth(c));
}

void OptionsFile::SetPathF(std::string_view text) {
    PathF = Fixed(text, kBlockTextLength);
}

void OptionsFile::SetInit(int k, std::string_view text) {
    // at() checks the range: k = 4 throws std::out_of_range, and so does k = 0, whose index turns
    // into a huge number in the cast.
    Init.at(static_cast<std::size_t>(k - 1)) = Fixed(text, kBlockTextLength);
}

std::string EncodeOptionsFile(const OptionsFile& options) {
    std::string bytes;
    bytes.reserve(kOptionsFileLength);
    for (int line = 1; line <= kSingleLines; ++line) {
        const SingleLine& single = SingleLineOf(line);
        const int value = line <= kNumericSettings ? options[static_cast<Setting>(line)] : 0;
        bytes += single.label;
        bytes += '=';
        bytes += FormatValue(value, single.form);
        bytes += kLineEnd;
    }
    for (int c = 0; c < kCaptions; ++c) {
        // The text is fitted to 11 characters again here, so a caption assigned directly with
        // another length cannot shift the units behind it.
        bytes += DoubleLine(kCaptionLabels[c], options.captions[static_cast<std::size_t>(c)]);
    }
    for (int filler = 0; filler < kFillerCaptionUnits; ++filler)
        bytes += DoubleLine(kFillerLabel, "");
    bytes += Block(kBlockLabels[0], options.PathF);
    for (std::size_t k = 0; k < 3; ++k)
        bytes += Block(kBlockLabels[k + 1], options.Init[k]);
    // The last of five blocks: 792 + 5 x 66 = 1122, the full file length.
    bytes += Block(kFillerLabel, "");
    return bytes;
}

OptionsFile DecodeOptionsFile(std::string_view bytes) {
    OptionsFile options;
    for (int line = 1; line <= kNumericSettings; ++line) {
        const std::size_t offset = static_cast<std::size_t>(line - 1) * kSingleLineLength;
        options[static_cast<Setting>(line)] = ReadValue(Unit(bytes, offset + kLabelLength + 1, 3));
    }
    for (int c = 0; c < kCaptions; ++c) {
        const std::size_t offset =
            static_cast<std::size_t>(kFirstCaptionUnit - 1 + c) * kDoubleLineLength;
        const auto caption = static_cast<Caption>(c);
        // For a 9-character caption the last two characters of the 11 in the file are ignored.
        options[caption] = Unit(bytes, offset + kLabelLength + 1, CaptionWidth(caption));
    }
    std::array<std::string, 4> texts;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::size_t offset = (kFirstBlockUnit - 1 + k) * kBlockLength;
        texts[k] = Unit(bytes, offset + kLabelLength + 1, kBlockTextLength);
    }
    options.PathF = texts[0];
    // A zero byte at the start of Init1 blanks all three strings, whatever Init2 and Init3 hold;
    // PathF is kept. Index 0 exists even for empty input, because Unit returns 42 characters.
    const bool no_printer_strings = texts[1][0] == '\0';
    for (std::size_t k = 0; k < 3; ++k) {
        options.Init[k] = no_printer_strings ? std::string(kBlockTextLength, ' ') : texts[k + 1];
    }
    return options;
}

}  // namespace options
