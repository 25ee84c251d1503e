#include "database/number_text.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace database {

namespace {

// The two digits of 0 to 99 as two bytes of a number whose lower byte is
// the tens digit: the way round a field's bytes come out below.
constexpr std::array<std::uint16_t, 100> kDigitPairs = [] {
    std::array<std::uint16_t, 100> pairs{};
    for (unsigned r = 0; r < 100; ++r) {
        pairs[r] = static_cast<std::uint16_t>(('0' + r / 10) | (('0' + r % 10) << 8));
    }
    return pairs;
}();

}  // namespace

NumberText FormatNumberText(int n) {
    // The usual numbers, 0 to 99999. The field's bytes are built in one
    // number, its first byte the lowest: the digits go in from the last,
    // each pushing the ones before it up a byte, so that the first digit
    // ends in the lowest byte and the blanks that were there at the start
    // end above the last digit. The import numbers every record it writes.
    if (n >= 0 && n <= 99999) {
        auto rest = static_cast<std::uint32_t>(n);
        std::uint64_t bytes = 0x20202020u;
        while (rest >= 100) {
            const std::uint32_t high = rest / 100;
            bytes = (bytes << 16) | kDigitPairs[rest - high * 100];
            rest = high;
        }
        if (rest >= 10) {
            bytes = (bytes << 16) | kDigitPairs[rest];
        } else {
            bytes = (bytes << 8) | ('0' + rest);
        }
        NumberText field;
        for (std::size_t i = 0; i < field.size(); ++i) {
            field[i] = static_cast<char>(bytes >> (8 * i));
        }
        return field;
    }
    // The digits as std::to_string gives them, without making a string.
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return MakeText<5>(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace database
