// A record's own number as it is stored in the record: decimal text of 5
// characters, left-aligned and padded with spaces, without sign or leading
// zeros (12 is "12" and three spaces).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "database/fixed_text.h"

namespace database {

using NumberText = FixedText<5>;

namespace number_text_detail {

// The two digits of 0 to 99 as two bytes of a number whose lower byte is
// the tens digit: the way round a field's bytes come out below.
inline constexpr std::array<std::uint16_t, 100> kDigitPairs = [] {
    std::array<std::uint16_t, 100> pairs{};
    for (unsigned r = 0; r < 100; ++r) {
        pairs[r] = static_cast<std::uint16_t>(('0' + r / 10) | (('0' + r % 10) << 8));
    }
    return pairs;
}();

// Any number outside 0 to 99999, as std::to_string writes it, cut to five.
NumberText OtherNumberText(int n);

}  // namespace number_text_detail

// The `NumberText` of 0 <= n <= 99999. Inline: the import numbers every
// record it writes, most of them twice (the record's own number and its
// owner's).
inline NumberText FormatNumberText(int n) {
    // The field's bytes are built in one number, its first byte the lowest:
    // the digits go in from the last, each pushing the ones before it up a
    // byte, so that the first digit ends in the lowest byte and the blanks
    // that were there at the start end above the last digit.
    if (n < 0 || n > 99999) {
        return number_text_detail::OtherNumberText(n);
    }
    auto rest = static_cast<std::uint32_t>(n);
    std::uint64_t bytes = 0x20202020u;
    while (rest >= 100) {
        const std::uint32_t high = rest / 100;
        bytes = (bytes << 16) | number_text_detail::kDigitPairs[rest - high * 100];
        rest = high;
    }
    if (rest >= 10) {
        bytes = (bytes << 16) | number_text_detail::kDigitPairs[rest];
    } else {
        bytes = (bytes << 8) | ('0' + rest);
    }
    NumberText field;
    for (std::size_t i = 0; i < field.size(); ++i) {
        field[i] = static_cast<char>(bytes >> (8 * i));
    }
    return field;
}

}  // namespace database
