// The dates of the 2.0 dialect, turned into the 15-character date text of
// an `EventDate`.
//
// A 2.0 "2 DATE" line holds the year, month and day as yyyymmdd from column
// 8, optionally followed by a qualifier letter in column 16: "A" about, "B"
// before, "F" after. The date is first turned around to mmddyyyy with its
// qualifier word in front (stage 1). With date format 0 that is the result;
// with formats 1 to 6 it is written again in the chosen form (stage 2):
//
//   0  05041954       3  05/04/1954
//   1  04-MAY-1954    4  05-04-1954
//   2  04 MAY 1954    5  MAY-04-1954
//                     6  MAY 04 1954
//
// A text that is not a date of digits (it holds letters, or more than a
// date) is stored as stage 1 left it.
#pragma once

#include <string>
#include <string_view>

namespace gedcom {

// The 15-character date of the whole "2 DATE" line `line` in `date_format`
// (0 to 6).
std::string ConvertGedcomDate(std::string_view line, int date_format);

}  // namespace gedcom
