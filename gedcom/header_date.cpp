/*
 * Picks the month's name from a table by range-checked index, then formats the three parts into a
 * local buffer.
 */
#include "gedcom/header_date.h"

#include <cstdio>

namespace gedcom {

std::string HeaderDate(const platform::Date& today) {
    static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const char* month = today.month >= 1 && today.month <= 12 ? kMonths[today.month - 1] : "___";
    char text[32];
    // The remainders hold non-negative values to 11 characters: day 105 prints as 05.
    std::snprintf(text, sizeof text, "%02d %s %04d", today.day % 100, month, today.year % 10000);
    return text;
}

}  // namespace gedcom
