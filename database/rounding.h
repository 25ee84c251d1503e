// "Rounded to a whole number": to the nearest integer, halves to the even
// one (2.5 gives 2, 3.5 gives 4, -0.5 gives 0). The record counts, the
// packed record links and every number the programs read use this rule.
#pragma once

namespace database {

// The nearest whole number to `value`, halves to the even number. Values
// beyond the range of long are clamped to it.
long RoundHalfEven(double value);

}  // namespace database
