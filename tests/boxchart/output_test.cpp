// The menu's output device cycle, its letters and the proposed disk file
// name.
#include <gtest/gtest.h>

#include "boxchart/output_file_name.h"
#include "boxchart/output_mode.h"

namespace boxchart {
namespace {

// Dates are given as month, day, year. A month outside 1 to 12 becomes "***", and the year keeps
// its last two digits, so 2005 gives "05". The 11 characters of the name and ten blanks make 21.
TEST(OutputFileNameFor, DayMonthLettersYearAndTenBlanks) {
    const struct {
        platform::Date date;
        const char* name;
    } cases[] = {
        {{3, 5, 1991}, "05MAR91.TXT          "},   {{12, 31, 2005}, "31DEC05.TXT          "},
        {{1, 1, 2000}, "01JAN00.TXT          "},   {{0, 14, 1994}, "14***94.TXT          "},
        {{13, 14, 1994}, "14***94.TXT          "}, {{6, 15, 1994}, "15JUN94.TXT          "},
    };
    for (const auto& c : cases) {
        const std::string name = OutputFileNameFor(c.date);
        EXPECT_EQ(name, c.name) << c.date.month << "/" << c.date.day << "/" << c.date.year;
        EXPECT_EQ(name.size(), 21u);
    }
}

TEST(NextOutputMode, CyclesPrinterScreenPagesLongLines) {
    EXPECT_EQ(NextOutputMode(OutputMode::Printer), OutputMode::Screen);
    EXPECT_EQ(NextOutputMode(OutputMode::Screen), OutputMode::DiskPages);
    EXPECT_EQ(NextOutputMode(OutputMode::DiskPages), OutputMode::DiskLines);
    EXPECT_EQ(NextOutputMode(OutputMode::DiskLines), OutputMode::Printer);
    for (const OutputMode start :
         {OutputMode::Printer, OutputMode::Screen, OutputMode::DiskPages, OutputMode::DiskLines}) {
        // Step changes the choice in place, so four steps from any of the four devices must lead
        // back to it.
        OutputChoice choice = start;
        for (int i = 0; i < 4; ++i)
            choice.Step();
        EXPECT_EQ(choice.mode(), start);
    }
}

// The options give the first device by its letter; any other letter is the
// printer.
TEST(OutputChoice, TakesTheLettersOfTheOptionsFile) {
    // `back` is the letter read from the choice afterwards: an unknown 'X' reads back as 'P',
    // since the device is kept and not the letter. Case counts, so 'd' is not the screen.
    const struct {
        char letter;
        OutputMode mode;
        char back;
    } cases[] = {
        {'P', OutputMode::Printer, 'P'},   {'D', OutputMode::Screen, 'D'},
        {'A', OutputMode::DiskPages, 'A'}, {'B', OutputMode::DiskLines, 'B'},
        {'X', OutputMode::Printer, 'P'},   {' ', OutputMode::Printer, 'P'},
        {'d', OutputMode::Printer, 'P'},
    };
    for (const auto& c : cases) {
        // Starting from DiskLines shows that an unknown letter switches to the printer instead of
        // leaving the choice as it was.
        OutputChoice choice = OutputMode::DiskLines;
        choice = c.letter;
        EXPECT_EQ(choice.mode(), c.mode) << c.letter;
        EXPECT_EQ(choice.letter(), c.back) << c.letter;
    }
}

}  // namespace
}  // namespace boxchart
