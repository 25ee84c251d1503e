// The text lines inside a box, before they are centred.
//
// Every line is centred on its own length: it starts at column x + 1 + o of
// a box at column x, with o = (BoxWidth - 3 - length) div 2 (negative for a
// line longer than the inside; such lines are not cut).
#pragma once

#include <string>
#include <string_view>

#include "database/marriage_record.h"
#include "database/person_record.h"

namespace boxchart {

// The room for a name: 40 in a box 43 or more wide, else BoxWidth - 3.
int NameLimit(int box_width);

// o of a line of `length` characters.
int CentringOffset(int box_width, int length);

// The dates line of box type 1, from the birth (EventDate 1) and death
// (EventDate 3) dates. Wider than 27: "16 Apr 1891 -  7 Apr 1965" (" -" for
// a person without dates). 27 or less: "b. 1891   d. 1965" with the years
// alone (" d. " at width 18), or "b. " or "d. " with the one date there is.
std::string DatesLine(const database::PersonRecord& person, int box_width);

// A birth or death line of box type 2: `prefix` ("b. " or "d. "), the date
// without blanks around it, two blanks and the place, without trailing
// blanks and cut to BoxWidth - 3. Empty when nothing follows the prefix.
std::string EventLine(std::string_view prefix, std::string_view date, std::string_view place,
                      int box_width);

// The marriage line: "m. " and the marriage date; for box type 2 also two
// blanks and the place, cut to BoxWidth - 3. Empty when shorter than 4.
std::string MarriageLine(const database::MarriageRecord& marriage, std::string_view place,
                         int box_type, int box_width);

// A spouse's name in mixed case: all letters small, then capitals again
// for the first character, after every blank, after a "(" that follows a
// blank, in "II", "IV " and "III", and after "Mc" that does not start the
// text. Each rule is a pass over the text as the one before left it.
std::string MixedCase(std::string_view text);

}  // namespace boxchart
