// Where a chart goes: the menu's output device, changed with F9.
//
//   Printer     "PRINTER"             the printer port of option LPT
//   Screen      "SCREEN"              the screen viewer
//   DiskPages   "   DISK as pages  "  a disk file, printed by pages
//   DiskLines   "DISK as long lines"  a disk file, each page line whole
//
// The options file names the first device by a letter ("D" for the
// screen), so the menu's choice can be set from one: "P", "D", "A" and "B"
// in the order above.
#pragma once

#include <string_view>

namespace boxchart {

enum class OutputMode { Printer, Screen, DiskPages, DiskLines };

// The next device of the cycle Printer -> Screen -> DiskPages -> DiskLines
// -> Printer.
OutputMode NextOutputMode(OutputMode mode);

// The device of a letter; any other letter gives the printer.
OutputMode OutputModeFromLetter(char letter);
char OutputModeLetter(OutputMode mode);

// What the menu shows for a device on row 23, from `column`.
struct OutputLabel {
    int column;
    std::string_view text;
};
OutputLabel OutputLabelOf(OutputMode mode);

// The first word of the chart's person prompt: "DISPLAY" for the screen,
// "  PRINT" (two blanks first) otherwise.
std::string_view OutputVerbOf(OutputMode mode);

// The menu's choice, kept from one chart run to the next.
class OutputChoice {
public:
    // Implicit: a mode is a choice.
    OutputChoice(OutputMode mode = OutputMode::Printer) : mode_(mode) {}  // NOLINT
    // By the letter of the options file.
    OutputChoice& operator=(char letter) {
        mode_ = OutputModeFromLetter(letter);
        return *this;
    }

    OutputMode mode() const { return mode_; }
    char letter() const { return OutputModeLetter(mode_); }
    void Step() { mode_ = NextOutputMode(mode_); }

private:
    OutputMode mode_;
};

}  // namespace boxchart
