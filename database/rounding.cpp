/*
 * Takes the floor and steps up by one where the fraction calls for it, once NaN and values too
 * large to cast to long have been answered.
 */
#include "database/rounding.h"

#include <cmath>
#include <limits>

namespace database {

long RoundHalfEven(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kLimit = 9.0e18;  // inside long on every host we build for
    if (value >= kLimit) {
        return std::numeric_limits<long>::max();
    }
    if (value <= -kLimit) {
        return std::numeric_limits<long>::min();
    }
    const double floor = std::floor(value);
    const double fraction = value - floor;
    long whole = static_cast<long>(floor);
    // An odd negative number leaves -1, not 1, hence the test against 0: -0.5 has floor -1 and
    // goes up to 0.
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) {
        ++whole;
    }
    return whole;
}

}  // namespace database
