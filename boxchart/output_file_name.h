// The proposed name of the disk output file, from the system date.
#pragma once

#include <string>

#include "platform/clock.h"

namespace boxchart {

inline constexpr std::size_t kOutputFileNameLength = 21;

// The two-digit day, the month's three letters, the last two digits of the
// year, ".TXT" and ten blanks: 5 March 1991 gives "05MAR91.TXT" and ten
// blanks. A month outside 1-12 gives "***" for the letters.
std::string OutputFileNameFor(platform::Date date);

}  // namespace boxchart
