// Whole numbers in the signed-number form, made in a buffer of their own.
#include "console/signed_number.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

// The digits are written two at a time from the last: every count of
// digits, odd and even, and the places where one more digit begins.
TEST(SignedNumberText, EveryCountOfDigitsWithItsSignAndBlank) {
    const struct {
        long value;
        const char* text;
    } cases[] = {
        {0, " 0 "},
        {7, " 7 "},
        {9, " 9 "},
        {10, " 10 "},
        {99, " 99 "},
        {100, " 100 "},
        {101, " 101 "},
        {999, " 999 "},
        {1000, " 1000 "},
        {1005, " 1005 "},
        {10203, " 10203 "},
        {4294967295L, " 4294967295 "},
        {4294967296L, " 4294967296 "},
        {-5, "-5 "},
        {-10, "-10 "},
        {-100, "-100 "},
        {-2147483648L, "-2147483648 "},
        {9223372036854775807L, " 9223372036854775807 "},
        {-9223372036854775807L - 1, "-9223372036854775808 "},
    };
    for (const auto& c : cases) {
        const SignedNumberText text(c.value);
        EXPECT_EQ(text.view(), c.text) << c.value;
        EXPECT_EQ(SignedNumber(c.value), c.text) << c.value;
    }
}

// The text lives inside the object: a copy keeps its own when the first
// is given another number, and an assigned one takes the number given.
TEST(SignedNumberText, ACopyHoldsItsOwnText) {
    SignedNumberText first(-4025);
    const SignedNumberText copy = first;
    first = SignedNumberText(7);
    EXPECT_EQ(copy.view(), "-4025 ");
    EXPECT_EQ(first.view(), " 7 ");
}

}  // namespace
}  // namespace console
