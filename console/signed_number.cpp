// Numbers in the signed-number form.
#include "console/signed_number.h"

#include <cmath>
#include <cstdio>

namespace console {

std::string SignedNumber(long value) { return std::string(SignedNumberText(value).view()); }

std::string SignedNumber(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return SignedNumber(static_cast<long>(value));
    }
    // Seven significant digits, no trailing zeros, no zero before the point.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", std::fabs(value));
    std::string digits = buffer;
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    return (value < 0 ? "-" : " ") + digits + " ";
}

}  // namespace console
