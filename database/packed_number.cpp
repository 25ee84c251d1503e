#include "database/packed_number.h"

#include <cstdint>


namespace database {

namespace {

char Byte(long code) {
    return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

}  // namespace

PackedNumber EncodePackedNumber(int n) {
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
    return PackedNumber{Byte(32 + q), Byte(32 + r)};
}

}  // namespace database
