// Reading a typed answer as a number, the way the converter's answers are
// read: blanks are skipped wherever they stand; then an optional sign,
// digits, and an optional decimal point with digits; reading stops at the
// first other character (there is no exponent). "12 Smith" is 12, "1 2" is
// 12, "2.1" is 2.1; a text that does not begin with a number is 0.
#pragma once

#include <optional>
#include <string_view>

namespace gedcom {

// The number `text` begins with, or nothing when it does not begin with one
// (no digit before the first other character).
std::optional<double> LeadingNumber(std::string_view text);

// The number `text` begins with, 0 when it does not begin with one.
double NumericValue(std::string_view text);

}  // namespace gedcom
