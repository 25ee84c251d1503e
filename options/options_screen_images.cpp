// The options screens as stored image data.
#include "options/options_screen_images.h"

#include <string>

#include "options/screen_image_packing.h"

namespace options {
namespace {

// Composes the two screens on blank pages and packs each into a byte string when it is first asked
// for. The plain grey texts come from tables and are placed first; the colour legend of screen 1
// and the coloured parentheses of screen 2 follow in their own steps. Packing comes last, as it
// takes the finished page. Each accessor keeps its string, so later calls only wrap the same bytes
// again.
constexpr std::uint8_t kText = 0x07;         // grey on black
// In a text-mode attribute the low four bits are the foreground colour and the bits above them the
// background, so 0x03 is colour 3 on 0.
constexpr std::uint8_t kParentheses = 0x03;  // cyan on black

// clang-format off
constexpr ImageText kScreen1[] = {
    {1, 20, "Options - Screen 1", kText},
    {3, 1, "Form Color . . . . . . . . . . .", kText},
    {4, 1, "Data Color . . . . . . . . . . .", kText},
    {5, 1, "Background Color . . . . . . . .", kText},
    {6, 1, "Date format (0-9). . . . . . . .", kText},
    {7, 1, "Name for date below Born . . . .", kText},
    {8, 1, "Name for date below Died . . . .", kText},
    {9, 1, "Name for date 2 lines below Died", kText},
    {10, 1, "Name for bottom line at left . .", kText},
    {11, 1, "Name for bottom line in center .", kText},
    {12, 1, "Name for date below married. . .", kText},
    {13, 1, "Use \xFB field? (0=No 1=Yes)  . . .", kText},
    {14, 1, "Display Clock (0=No 1=Yes) . . .", kText},
    {15, 1, "Capital letters (0=No 1=Yes) . .", kText},
    {16, 1, "Special effects (0=No 1=Yes) . .", kText},
    {17, 1, "Path for .DT4 data files . . . .", kText},
    {24, 2, "Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change", kText},
};

// In rows 3-7 the character at column 43 has the code named in the row's text: \xB3 is 179 and
// \xC4 is 196. The parentheses of rows 12-15 are grey in this table; PlaceParentheses puts them in
// their colour at the same columns.
constexpr ImageText kScreen2[] = {
    {1, 12, "Printer Options - Screen 2", kText},
    {3, 1, "ASCII code for vertical  (IBM=179)", kText},   {3, 43, "\xB3", kText},
    {4, 1, "ASCII code for horizontal(IBM=196)", kText},   {4, 43, "\xC4", kText},
    {5, 1, "ASCII code for corner    (IBM=192)", kText},   {5, 43, "\xC0", kText},
    {6, 1, "ASCII code for vert/right(IBM=195)", kText},   {6, 43, "\xC3", kText},
    {7, 1, "ASCII code for horz/down (IBM=194)", kText},   {7, 43, "\xC2", kText},
    {8, 1, "Print generation bar  (0=No 1=Yes)", kText},
    {9, 1, "Printer is LPT1 or LPT2   (1 or 2)", kText},
    {10, 1, "Heading date format       (1 or 4)", kText},
    {11, 1, "Pause after each page (0=No 1=Yes)", kText},
    {12, 1, "Compress print . . . . . . . CHR$ (   ) (   ) (   ) (   ) (   ) (   ) (   )", kText},
    {13, 1, "Regular print  . . . . . . . CHR$ (   ) (   ) (   ) (   ) (   ) (   ) (   )", kText},
    {14, 1, "Bold print on  . . . . . . . CHR$ (   ) (   ) (   ) (   ) (   ) (   ) (   )", kText},
    {15, 1, "Bold print off . . . . . . . CHR$ (   ) (   ) (   ) (   ) (   ) (   ) (   )", kText},
    {16, 1, "Can it BOLD w/compress(0=No 1=Yes)", kText},
    {17, 1, "Can printer backspace (0=No 1=Yes)", kText},
    {18, 1, "Can it CR w/out LF (0=No 1=Yes)", kText},
    {19, 1, "Graphics spacing - sideways (18)", kText},
    {20, 1, "CR and LF for end of line (0-3)", kText},
    {20, 41, "<--- 0=CRLF  1=LFCR  2=CR  3=LF", kText},
    {21, 1, "Printer codes - string 1  . . . .", kText},
    {22, 1, "Printer codes - string 2  . . . .", kText},
    {23, 1, "Printer codes - string 3  . . . .", kText},
    {25, 2, "Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change", kText},
};
// clang-format on

constexpr std::string_view kDigits[] = {"0=", "1=", "2=",  "3=",  "4=",  "5=",  "6=",  "7=",
                                        "8=", "9=", "10=", "11=", "12=", "13=", "14=", "15="};
constexpr std::string_view kSample = "\xDB\xDB\xDB\xDB";  // four solid blocks

// Rows 3-10: colours 0-7 with their samples at columns 50-53, and colours
// 8-15 ending at column 59 with their samples at columns 60-63.
void PlaceColourLegend(platform::Page& page) {
    for (int colour = 0; colour < 16; ++colour) {
        // Colours 8-15 start again at row 3: colour 10 stands on row 5, beside colour 2.
        const int row = 3 + colour % 8;
        const std::string_view label = kDigits[colour];
        // Labels are right-aligned so that the "=" touches the sample. "10=" ends at column 59 and
        // therefore starts at 59 + 1 - 3 = 57; "2=" ends at 49 and starts at 48.
        const int label_end = colour < 8 ? 49 : 59;
        const int sample_col = colour < 8 ? 50 : 60;
        // The colour number serves directly as the attribute of the sample below, since 0-15
        // leaves the background bits at 0. The sample of colour 0 is thus black on black and
        // cannot be seen.
        PlaceImageText(page, {row, label_end + 1 - static_cast<int>(label.size()), label, kText});
        // In that colour on black.
        PlaceImageText(page, {row, sample_col, kSample, static_cast<std::uint8_t>(colour)});
    }
}

// Each code of rows 12-15 stands in its own parentheses.
void PlaceParentheses(platform::Page& page) {
    // The columns must match the CHR$ rows of kScreen2 and the code fields, which stand 6 columns
    // apart.
    for (int row = 12; row <= 15; ++row) {
        PlaceImageText(page, {row, 35, "(", kParentheses});
        // Each piece closes one code and opens the next: the one at 39 puts ")" at 39 and "(" at
        // 41. Six pieces, at 39 to 69, with the single "(" at 35 and ")" at 75, make seven pairs.
        for (int col = 39; col <= 69; col += 6)
            PlaceImageText(page, {row, col, ") (", kParentheses});
        PlaceImageText(page, {row, 75, ")", kParentheses});
    }
}

// N is deduced from the array, so a row added to a table is placed without a count or end mark to
// keep up to date.
template <std::size_t N>
platform::Page ComposePage(const ImageText (&texts)[N]) {
    platform::Page page = BlankImagePage(kText);
    for (const ImageText& piece : texts)
        PlaceImageText(page, piece);
    return page;
}

std::string BuildScreen1() {
    platform::Page page = ComposePage(kScreen1);
    PlaceColourLegend(page);
    return PackScreenImage(page);
}

std::string BuildScreen2() {
    platform::Page page = ComposePage(kScreen2);
    PlaceParentheses(page);
    return PackScreenImage(page);
}

}  // namespace

console::ScreenImage OptionsScreen1Image() {
    // Built once, on the first call. Being static, the string keeps its bytes in place until the
    // program ends, so an image that refers to them stays valid after the return.
    static const std::string image = BuildScreen1();
    return console::ScreenImage{image};
}

console::ScreenImage OptionsScreen2Image() {
    // Kept apart from screen 1's string, so asking for one screen does not build the other.
    static const std::string image = BuildScreen2();
    return console::ScreenImage{image};
}

}  // namespace options
