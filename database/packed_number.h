// Record links.
//
// A link from one record to another is two bytes c1 c2 holding the value
// n = (c1 - 32) x 222 + (c2 - 32), worked out in signed 16-bit arithmetic, so
// a pair whose value would pass 32767 wraps to a negative value. Two spaces
// give 0: no link. A link is followed only when it decodes to 1 or more.
//
// For multiples of 222 two byte pairs give the same value; the encoder picks
// one by its rounding rule (222 is a space and code 254, 444 is code 34 and a
// space, 666 is code 34 and code 254). Readers accept either pair.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace database {

using PackedNumber = std::array<char, 2>;

inline constexpr PackedNumber kNoLink{' ', ' '};

// The value of a link, in 16-bit arithmetic. Inline, as UsableLink is:
// the export and the chart follow several links of every record they read.
inline int DecodePackedNumber(const PackedNumber& link) {
    const int n = (static_cast<unsigned char>(link[0]) - 32) * 222 +
                  (static_cast<unsigned char>(link[1]) - 32);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(n));
}

// The two bytes for 0 <= n <= 32767 (0 gives two spaces). Inline: the
// import links every record it writes.
inline PackedNumber EncodePackedNumber(int n) {
    // q is (n - 111) / 222 rounded to the nearest whole number, a half to
    // the even one: in whole numbers, the quotient rounded down, and one
    // more when the remainder is over half of 222, or half with the
    // quotient odd.
    const long d = static_cast<long>(n) - 111;
    long q = d / 222;
    long rest = d % 222;
    if (rest < 0) {
        rest += 222;
        --q;
    }
    if (rest > 111 || (rest == 111 && q % 2 != 0)) {
        ++q;
    }
    const long r = n - 222 * q;
    const auto byte = [](long code) {
        return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
    };
    return PackedNumber{byte(32 + q), byte(32 + r)};
}

// The record number a link points to, or nothing when it is two spaces or
// decodes to 0 or less.
inline std::optional<int> UsableLink(const PackedNumber& link) {
    // Byte by byte: comparing the arrays whole calls memcmp for two bytes.
    if (link[0] == kNoLink[0] && link[1] == kNoLink[1]) {
        return std::nullopt;
    }
    const int n = DecodePackedNumber(link);
    if (n < 1) {
        return std::nullopt;
    }
    return n;
}

}  // namespace database
