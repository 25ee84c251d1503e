// The output devices of the menu: the cycle, the letters and the texts.
#include "boxchart/output_mode.h"

namespace boxchart {

// Translates an output mode into its successor, its options letter, its menu label and its prompt
// word, all without stored state. The printer is the fallback throughout: its case leaves the
// switch for the return below it, and an unknown letter ends there too.
OutputMode NextOutputMode(OutputMode mode) {
    switch (mode) {
        case OutputMode::Printer:
            return OutputMode::Screen;
        case OutputMode::Screen:
            return OutputMode::DiskPages;
        case OutputMode::DiskPages:
            return OutputMode::DiskLines;
        case OutputMode::DiskLines:
            break;
    }
    return OutputMode::Printer;
}

// Only capitals are matched: 'D' gives the screen, but 'd' gives the printer, as 'P' does through
// the default.
OutputMode OutputModeFromLetter(char letter) {
    switch (letter) {
        case 'D':
            return OutputMode::Screen;
        case 'A':
            return OutputMode::DiskPages;
        case 'B':
            return OutputMode::DiskLines;
        default:
            return OutputMode::Printer;
    }
}

char OutputModeLetter(OutputMode mode) {
    switch (mode) {
        case OutputMode::Screen:
            return 'D';
        case OutputMode::DiskPages:
            return 'A';
        case OutputMode::DiskLines:
            return 'B';
        case OutputMode::Printer:
            break;
    }
    return 'P';
}

OutputLabel OutputLabelOf(OutputMode mode) {
    switch (mode) {
        case OutputMode::Screen:
            return {61, "SCREEN"};
        case OutputMode::DiskPages:
            // Both disk texts are 18 characters long and fill columns 55 to 72, so either one
            // fully covers the other.
            return {55, "   DISK as pages  "};
        case OutputMode::DiskLines:
            return {55, "DISK as long lines"};
        case OutputMode::Printer:
            break;
    }
    return {61, "PRINTER"};
}

std::string_view OutputVerbOf(OutputMode mode) {
    // Both words are seven characters wide, so the text after them starts in the same column.
    return mode == OutputMode::Screen ? "DISPLAY" : "  PRINT";
}

}  // namespace boxchart
