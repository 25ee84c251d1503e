// Numbers in the signed-number form.
#include "console/signed_number.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace console {
namespace {

// "00" to "99": the digits of a number are written two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

SignedNumberText::SignedNumberText(long value) {
    // From the end backwards: the blank, the digits, the sign's place.
    char* at = text_ + kSize;
    *--at = ' ';
    unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    while (magnitude >= 100) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * (magnitude % 100), 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        at -= 2;
        std::memcpy(at, kDigitPairs + 2 * magnitude, 2);
    } else {
        *--at = static_cast<char>('0' + magnitude);
    }
    *--at = value < 0 ? '-' : ' ';
    start_ = static_cast<std::uint8_t>(at - text_);
}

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
