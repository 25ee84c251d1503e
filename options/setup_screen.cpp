// The set-up screen as stored image data.
#include "options/setup_screen.h"

#include <string>

namespace options {
namespace {

// Character plane, packed by runs: "\xA0" and a count is that many blanks.
// clang-format off
constexpr char kCharacters[] =
    /* row  1 */ "\xA0\x1B" "Creating new options file" "\xA0\x1C"
    /* row  2 */ "\xA0\x50"
    /* row  3 */ "Be sure your PROGRAM disk is NOT write protected.  The options file will be" "\xA0\x05"
    /* row  4 */ "written at the same location as your programs.  The options file will contain" "\xA0\x03"
    /* row  5 */ "the drive letter or PATH for the location of your DATA files." "\xA0\x13"
    /* row  6 */ "\xA0\x50"
    /* row  7 */ "\xA0\x50"
    /* row  8 */ "If you have a SINGLE DRIVE computer, be sure your data disk is in," "\xA0\x0E"
    /* row  9 */ "then push enter." "\xA0\x40"
    /* row 10 */ "\xA0\x50"
    /* row 11 */ "\xA0\x50"
    /* row 12 */ "If you have a 2 DRIVE computer, be sure your data disk is" "\xA0\x17"
    /* row 13 */ "in the B: drive, then below type  B:  and push enter." "\xA0\x1B"
    /* row 14 */ "\xA0\x50"
    /* row 15 */ "\xA0\x50"
    /* row 16 */ "If you have a HARD DISK system, and you started this program from within" "\xA0\x08"
    /* row 17 */ "the subdirectory where you want the data files, just push enter." "\xA0\x10"
    /* row 18 */ "If you want the data files in a different subdirectory, type it below." "\xA0\x0A"
    /* row 19 */ "\xA0\x50"
    /* row 20 */ "For example:" "\xA0\x07" "C:\\SW\\" "\xA0\x37"
    /* row 21 */ "\xA0\x50"
    /* row 22 */ "\xA0\x50"
    /* row 23 */ "\xA0\x18" "Data Path is:" "\xA0\x2B"
    /* row 24 */ "\xA0\x50"
    /* row 25 */ "\xA0\x50"
    ;

// Attribute plane: 2000 cells of 07h (grey on black), as runs of 87h.
constexpr char kAttributes[] =
    "\x87\xFF" "\x87\xFF" "\x87\xFF" "\x87\xFF" "\x87\xFF" "\x87\xFF" "\x87\xFF" "\x87\xD7";
// clang-format on

constexpr char kRunsMethod = 1;

void AppendPlane(std::string& image, std::string_view data) {
    image += kRunsMethod;
    image += static_cast<char>(data.size() & 0xFF);
    image += static_cast<char>(data.size() >> 8);
    image += data;
}

std::string BuildImage() {
    // Row 1, column 1, 80 x 25, no colour table.
    std::string image{1, 1, 80, 25, 0};
    AppendPlane(image, std::string_view(kCharacters, sizeof kCharacters - 1));
    AppendPlane(image, std::string_view(kAttributes, sizeof kAttributes - 1));
    return image;
}

}  // namespace

console::ScreenImage SetupScreenImage() {
    static const std::string image = BuildImage();
    return console::ScreenImage{image};
}

}  // namespace options
