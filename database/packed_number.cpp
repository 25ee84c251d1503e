#include "database/packed_number.h"

#include <cstdint>

#include "database/rounding.h"

namespace database {

namespace {

char Byte(long code) {
    return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

}  // namespace

PackedNumber EncodePackedNumber(int n) {
    const long q = RoundHalfEven((n - 111) / 222.0);
    const long r = n - 222 * q;
    return PackedNumber{Byte(32 + q), Byte(32 + r)};
}

}  // namespace database
