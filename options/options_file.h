// The options file FOPTIONS.DT4 and its settings in memory.
//
// The file is 102 lines of 11 bytes, 1122 bytes in all. Every line starts with
// a 5-character label and "=" and ends with CR LF. A setting takes one, two or
// six lines:
//
//   single line     11 bytes  label, "=", value (3), CR LF
//   double line     22 bytes  label, "=", text (11), 3 blanks, CR LF
//   six-line block  66 bytes  label, "=", text (42), 16 blanks, CR LF
//
// A double line or six-line block is one label and its text; the CR LF that
// would end its first 11-byte line falls inside the text, so these are read
// and written only as whole units. Unit n of length L starts at byte
// (n - 1) x L: lines 1-54 are 11-byte units 1-54, lines 55-72 the 22-byte
// units 28-36, lines 73-102 the 66-byte units 13-17.
//
// Lines 1-53 hold whole numbers in one of three value forms (see
// FormatValue); line 54, EXTR7, is always written as 0 and never read.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace options {

inline constexpr std::string_view kOptionsFileName = "FOPTIONS.DT4";
inline constexpr std::size_t kOptionsFileLength = 1122;
inline constexpr std::size_t kLabelLength = 5;
inline constexpr std::size_t kSingleLineLength = 11;
inline constexpr std::size_t kDoubleLineLength = 22;
inline constexpr std::size_t kBlockLength = 66;
inline constexpr std::size_t kCaptionFieldLength = 11;
inline constexpr std::size_t kBlockTextLength = 42;

// The numeric settings by their labels; the value is the line number.
// clang-format off
enum class Setting : int {
    FormF = 1, FormB, DataF, Date, Clock,
    Comp1, Comp2, Comp3, Comp4, Comp5, Comp6, Comp7,
    Reg1, Reg2, Reg3, Reg4, Reg5, Reg6, Reg7,
    Bold1, Bold2, Bold3, Bold4, Bold5, Bold6, Bold7,
    Boff1, Boff2, Boff3, Boff4, Boff5, Boff6, Boff7,
    Grfsp, Pause, Caplk,
    BoCm,  // "Bo/cm"
    Bcksp,
    CRwo,  // "CRw/o"
    CRLF,  // "CR&LF"
    Horz, Vert,
    Cor,   // "Cor."
    Right, Down, ShoGN, LPT, HEAD, CHECK, Efcts, Outpt, Month, Enter,
};
// clang-format on
inline constexpr int kNumericSettings = 53;

// Code k (1-7) of a printer code sequence: Nth(Setting::Comp1, 3) is Comp3.
constexpr Setting Nth(Setting first, int k) {
    return static_cast<Setting>(static_cast<int>(first) + k - 1);
}

// The six caption texts for extra dates in a box.
enum class Caption : int { Othr1, Othr2, Othr3, Othr4, Othr5, OthrM };
inline constexpr int kCaptions = 6;
// Othr5 keeps all 11 characters of its text field, the others the first 9.
std::size_t CaptionWidth(Caption caption);

enum class ValueForm { Plain, Code, Character };

// The label and value form of single line `line` (1-54).
struct SingleLine {
    const char* label;
    ValueForm form;
};
const SingleLine& SingleLineOf(int line);

// The value field (3 characters) of `value` in a value form:
//   plain      the signed text (a blank for a plus sign), right-aligned in 3,
//              cut to its first 3 characters: 7 "  7", -5 " -5", 100 " 10"
//   code       the digits and a blank, cut to 3, right-aligned: 15 "15 ",
//              155 "155", 0 " 0 "; a minus sign is lost
//   character  the digits and two blanks, cut to 3: 196 "196", 45 "45 ",
//              5 "5  "
std::string FormatValue(int value, ValueForm form);
// A value field read back: the 3 characters as a decimal number, rounded.
int ReadValue(std::string_view field);

struct OptionsFile {
    std::array<int, kNumericSettings> numbers{};
    std::array<std::string, kCaptions> captions{std::string(9, ' '),  std::string(9, ' '),
                                                std::string(9, ' '),  std::string(9, ' '),
                                                std::string(11, ' '), std::string(9, ' ')};
    std::string PathF = std::string(kBlockTextLength, ' ');
    std::array<std::string, 3> Init{std::string(kBlockTextLength, ' '),
                                    std::string(kBlockTextLength, ' '),
                                    std::string(kBlockTextLength, ' ')};

    int& operator[](Setting s) {
        return numbers[static_cast<std::size_t>(static_cast<int>(s) - 1)];
    }
    int operator[](Setting s) const {
        return numbers[static_cast<std::size_t>(static_cast<int>(s) - 1)];
    }
    std::string& operator[](Caption c) { return captions[static_cast<std::size_t>(c)]; }
    const std::string& operator[](Caption c) const { return captions[static_cast<std::size_t>(c)]; }

    // Sets a caption, cut or padded to its width.
    void SetCaption(Caption c, std::string_view text);
    // Sets PathF or a printer code string (k = 1-3), cut or padded to 42.
    void SetPathF(std::string_view text);
    void SetInit(int k, std::string_view text);
};

// The 1122 bytes of the file.
std::string EncodeOptionsFile(const OptionsFile& options);
// The settings held by `bytes`; bytes missing at the end read as blanks.
OptionsFile DecodeOptionsFile(std::string_view bytes);

}  // namespace options
