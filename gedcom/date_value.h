// Whether a date text is a GEDCOM 5.5.1 date value as it stands.
//
// A database date is free text of 15 characters. Today's programs read a
// DATE line by the GEDCOM grammar, so the modern export writes a text that
// follows it unchanged and puts any other text in parentheses, as a date
// phrase. The grammar taken here is the Gregorian one, without calendar
// escapes, in capitals and with single blanks:
//
//   date      [[day] month] year [B.C.]     day 1-31 (one or two digits,
//                                           within the month), month JAN
//                                           to DEC, year three or four
//                                           digits, or a dual year such as
//                                           1699/00
//   value     date | ABT date | CAL date | EST date | BEF date | AFT date
//             | BET date AND date | FROM date | TO date | FROM date TO date
//             | INT date (phrase)
//
// A text in parentheses is a date phrase already and is a date value too.
#pragma once

#include <string_view>

namespace gedcom {

bool IsGedcomDateValue(std::string_view text);

// A text in parentheses: a date phrase.
bool IsDatePhrase(std::string_view text);

}  // namespace gedcom
