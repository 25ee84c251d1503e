// The menu's output device cycle and the proposed disk file name.
#include <gtest/gtest.h>

#include "boxchart/output_file_name.h"
#include "boxchart/output_mode.h"

namespace boxchart {
namespace {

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
    EXPECT_EQ(NextOutputMode('P'), 'D');
    EXPECT_EQ(NextOutputMode('D'), 'A');
    EXPECT_EQ(NextOutputMode('A'), 'B');
    EXPECT_EQ(NextOutputMode('B'), 'P');
    EXPECT_EQ(NextOutputMode('X'), 'P');
    EXPECT_EQ(NextOutputMode(' '), 'P');
    for (const char start : {'P', 'D', 'A', 'B'}) {
        char mode = start;
        for (int i = 0; i < 4; ++i)
            mode = NextOutputMode(mode);
        EXPECT_EQ(mode, start);
    }
}

}  // namespace
}  // namespace boxchart
