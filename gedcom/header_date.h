// The date of the GEDCOM header: 11 characters, the day as two digits, a
// space, the month as three capitals, a space and the four-digit year, as in
// "05 MAY 1994". A month outside 1 to 12 is written "___".
#pragma once

#include <string>

#include "platform/clock.h"

namespace gedcom {

std::string HeaderDate(const platform::Date& today);

}  // namespace gedcom
