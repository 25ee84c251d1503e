#include "database/packed_number.h"

#include <cstdint>

#include "database/rounding.h"

namespace database {

namespace {

int Code(char c) {
    return static_cast<unsigned char>(c);
}

char Byte(long code) {
    return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

}  // namespace

int DecodePackedNumber(const PackedNumber& link) {
    const int n = (Code(link[0]) - 32) * 222 + (Code(link[1]) - 32);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(n));
}

PackedNumber EncodePackedNumber(int n) {
    const long q = RoundHalfEven((n - 111) / 222.0);
    const long r = n - 222 * q;
    return PackedNumber{Byte(32 + q), Byte(32 + r)};
}

std::optional<int> UsableLink(const PackedNumber& link) {
    if (link == kNoLink) {
        return std::nullopt;
    }
    const int n = DecodePackedNumber(link);
    if (n < 1) {
        return std::nullopt;
    }
    return n;
}

}  // namespace database
