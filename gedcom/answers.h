// How the converter reads its answers: a typed line, taken without the
// blanks around it.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace gedcom {

// Prints `prompt` and reads the answer line, blanks at both ends removed.
std::string Ask(console::Console& console, std::string_view prompt);

// True when `text` begins with a number as `console::NumberValue` reads
// one: blanks, an optional sign, then a digit, or a decimal point and a
// digit.
bool BeginsWithNumber(std::string_view text);

// Prints `prompt` and reads a whole number: the answer's leading number,
// rounded to a whole number. An answer that does not begin with a number
// beeps and the prompt is shown again.
long AskNumber(console::Console& console, std::string_view prompt);

}  // namespace gedcom
