// Reading a typed or stored text as a number, the way the programs always
// have: blanks are skipped wherever they stand; then an optional sign,
// digits, and an optional decimal point with digits; reading stops at the
// first other character (there is no exponent). A text that does not begin
// with a number is 0. "12 Smith" is 12, "1 2" is 12, "2.1" is 2.1, "x" is 0.
#pragma once

#include <string_view>

namespace console {

double NumberValue(std::string_view text);

// NumberValue rounded to a whole number, halves to the even number.
long RoundedNumberValue(std::string_view text);

}  // namespace console
