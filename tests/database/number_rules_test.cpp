// NumberText, rounding halves to even, and record counts from file lengths.
#include <gtest/gtest.h>

#include <string>

#include "database/number_text.h"
#include "database/record_file.h"
#include "database/rounding.h"

namespace database {
namespace {

// The sign and the digits share the five columns and the cut is made on the right, so -12345 gives
// "-1234", and 10000 and 100000 give the same text.
TEST(NumberText, IsLeftAlignedInFiveCharacters) {
    struct Case {
        int n;
        const char* text;
    };
    const Case cases[] = {
        {0, "0    "},   {1, "1    "},     {7, "7    "},     {12, "12   "},
        {999, "999  "}, {14000, "14000"}, {12345, "12345"}, {32767, "32767"},
        // Each change in the count of digits, and past five digits the
        // first five characters.
        {9, "9    "},     {10, "10   "},     {99, "99   "},     {100, "100  "},
        {1000, "1000 "},  {9999, "9999 "},   {10000, "10000"}, {99999, "99999"},
        {100000, "10000"}, {123456, "12345"}, {-1, "-1   "},   {-12345, "-1234"},
        // Zeros within the number and at its end, in each place.
        {101, "101  "},   {1001, "1001 "},   {10203, "10203"}, {90909, "90909"},
        {20000, "20000"}, {300, "300  "},    {40, "40   "},     {7010, "7010 "},
    };
    for (const Case& c : cases) {
        // The whole string is compared, so the blanks that pad a short number count as well.
        EXPECT_EQ(std::string(View(FormatNumberText(c.n))), c.text) << "n = " << c.n;
    }
}

// Rounding halves away from zero, as std::lround does, would give 3 for 2.5 and -3 for -2.5, where
// 2 and -2 are expected here.
TEST(Rounding, HalvesGoToTheEvenNumber) {
    struct Case {
        double value;
        long whole;
    };
    // Each half is exact in binary, so these are true ties; 2.4 and 2.6 show that other values go
    // to the nearest number.
    const Case cases[] = {
        {0.5, 0},   {1.5, 2}, {2.5, 2}, {3.5, 4},   {-0.5, 0}, {-1.5, -2},
        {-2.5, -2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}, {0.0, 0},  {7.0, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.whole) << "value = " << c.value;
    }
}

// The expected counts are length / record_length + 1, rounded with halves to even, less 1. An
// exact half record therefore counts after an even number of whole records but not after an odd
// one: 575 bytes of 230 give 3, 345 give 1.
TEST(RecordCount, ComesFromTheLengthByRounding) {
    struct Case {
        unsigned long length;
        std::size_t record_length;
        int count;
    };
    const Case cases[] = {
        {0, 230, 0},
        {2300, 230, 10},
        {114, 230, 0},  // 1.496 -> 1
        {115, 230, 1},  // 1.5 -> 2 (even)
        {345, 230, 1},  // 2.5 -> 2 (even)
        {575, 230, 3},  // 3.5 -> 4 (even)
        {230 * 1000 + 100, 230, 1000},
        {230 * 1000 + 120, 230, 1001},
        {98 * 3, 98, 3},
        {48, 98, 0},
        {49, 98, 1},  // 1.5 -> 2
        {91 * 6000, 91, 6000},
        {60 * 7 + 29, 60, 7},
        {60 * 7 + 31, 60, 8},
        {10 * 18000, 10, 18000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordCountOfLength(c.length, c.record_length), c.count)
            << c.length << " bytes of " << c.record_length;
    }
}

}  // namespace
}  // namespace database
