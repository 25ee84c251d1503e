// Record links: the encoding rule for multiples of 222, decoding in 16-bit
// arithmetic, and which links are followed.
#include "database/packed_number.h"

#include <gtest/gtest.h>

#include <string>

namespace database {
namespace {

PackedNumber Pair(int c1, int c2) {
    return PackedNumber{static_cast<char>(c1), static_cast<char>(c2)};
}

std::string Codes(const PackedNumber& p) {
    return std::to_string(static_cast<unsigned char>(p[0])) + "," +
           std::to_string(static_cast<unsigned char>(p[1]));
}

TEST(PackedNumber, EncodesByTheRoundingRule) {
    struct Case {
        int n;
        int c1;
        int c2;
    };
    // Worked by hand: q = round((n - 111) / 222), halves to even; r = n - 222q.
    const Case cases[] = {
        {0, 32, 32},        // -0.5 rounds to 0: two spaces
        {1, 32, 33},        //
        {221, 32, 253},     // 110/222 rounds to 0
        {222, 32, 254},     // 0.5 rounds to 0: a space and code 254
        {223, 33, 33},      // "!!"
        {444, 34, 32},      // 1.5 rounds to 2: code 34 and a space
        {445, 34, 33},      //
        {666, 34, 254},     // 2.5 rounds to 2: code 34 and code 254
        {888, 36, 32},      // 3.5 rounds to 4
        {12345, 87, 167},   // 55.11 -> 55, r = 12345 - 12210 = 135
        {32767, 179, 165},  // 147.1 -> 147, r = 32767 - 32634 = 133
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        const PackedNumber expected = Pair(c.c1, c.c2);
        EXPECT_EQ(Codes(EncodePackedNumber(c.n)), Codes(expected));
        EXPECT_EQ(DecodePackedNumber(expected), c.n);
    }
}

TEST(PackedNumber, EveryValueInUseDecodesBackAndStaysInTheByteRanges) {
    for (int n = 0; n <= 32767; ++n) {
        const PackedNumber p = EncodePackedNumber(n);
        const int c1 = static_cast<unsigned char>(p[0]);
        const int c2 = static_cast<unsigned char>(p[1]);
        ASSERT_EQ(DecodePackedNumber(p), n) << "n = " << n;
        ASSERT_GE(c1, 32) << "n = " << n;
        ASSERT_LE(c1, 179) << "n = " << n;
        ASSERT_GE(c2, 32) << "n = " << n;
        ASSERT_LE(c2, 254) << "n = " << n;
    }
}

TEST(PackedNumber, DecodesEitherPairAndWrapsPast32767) {
    struct Case {
        int c1;
        int c2;
        int n;
    };
    const Case cases[] = {
        {32, 32, 0},
        {33, 32, 222},   // the other pair for 222
        {33, 254, 444},  // the other pair for 444
        {35, 32, 666},   // the other pair for 666
        {179, 165, 32767},
        {179, 166, -32768},  // 32768 wraps
        {255, 255, 49729 - 65536},
        {0, 0, -7136},  // zero bytes: (0 - 32) x 222 + (0 - 32)
        {31, 32, -222},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.c1) + "," + std::to_string(c.c2));
        EXPECT_EQ(DecodePackedNumber(Pair(c.c1, c.c2)), c.n);
    }
}

TEST(PackedNumber, OnlyLinksOfOneOrMoreAreFollowed) {
    EXPECT_FALSE(UsableLink(kNoLink).has_value());
    EXPECT_FALSE(UsableLink(Pair(0, 0)).has_value());
    EXPECT_FALSE(UsableLink(Pair(31, 40)).has_value());    // -214
    EXPECT_FALSE(UsableLink(Pair(179, 166)).has_value());  // wraps negative
    EXPECT_EQ(UsableLink(Pair(32, 33)), 1);
    EXPECT_EQ(UsableLink(Pair(32, 254)), 222);
    EXPECT_EQ(UsableLink(Pair(33, 32)), 222);
}

}  // namespace
}  // namespace database
