// A record number counted up one at a time, with its signed-number text:
// the steps where a digit is carried or the number grows a digit, and the
// same text as a number made anew gives over every count the export meets.
#include <gtest/gtest.h>

#include <string>

#include "console/signed_number.h"
#include "gedcom/record_counter.h"

namespace gedcom {
namespace {

TEST(RecordCounter, CarriesAndGrowsADigitAsTheNumberGoesUp) {
    struct Case {
        int first;
        const char* text;       // of `first`
        const char* next_text;  // one more
    };
    const Case cases[] = {
        {0, " 0 ", " 1 "},
        {1, " 1 ", " 2 "},
        {8, " 8 ", " 9 "},
        {9, " 9 ", " 10 "},
        {10, " 10 ", " 11 "},
        {19, " 19 ", " 20 "},
        {99, " 99 ", " 100 "},
        {109, " 109 ", " 110 "},
        {199, " 199 ", " 200 "},
        {5999, " 5999 ", " 6000 "},
        {9899, " 9899 ", " 9900 "},
        {9999, " 9999 ", " 10000 "},
        {32767, " 32767 ", " 32768 "},
        {99999, " 99999 ", " 100000 "},
        {999999999, " 999999999 ", " 1000000000 "},
        {2147483646, " 2147483646 ", " 2147483647 "},
    };
    // The text at the end of the counter's width, blanks before it.
    const auto aligned = [](const RecordCounter& counter) {
        char out[RecordCounter::kWidth + 1];
        out[RecordCounter::kWidth] = '#';
        const char* const from = counter.PutRightAligned(out);
        EXPECT_EQ(out[RecordCounter::kWidth], '#') << "written past the width";
        EXPECT_EQ(std::string(from, static_cast<std::size_t>(out + RecordCounter::kWidth - from)),
                  std::string(counter.text()));
        return std::string(out, RecordCounter::kWidth);
    };
    const auto right = [](const char* text) {
        return std::string(RecordCounter::kWidth - std::string(text).size(), ' ') + text;
    };
    for (const Case& c : cases) {
        RecordCounter counter(c.first);
        EXPECT_EQ(counter.value(), c.first);
        EXPECT_EQ(counter.text(), c.text) << c.first;
        EXPECT_EQ(aligned(counter), right(c.text)) << c.first;
        counter.Next();
        EXPECT_EQ(counter.value(), c.first + 1);
        EXPECT_EQ(counter.text(), c.next_text) << c.first;
        EXPECT_EQ(aligned(counter), right(c.next_text)) << c.first;
    }
}

TEST(RecordCounter, CountingOnGivesTheTextOfEachNumberMadeAnew) {
    // From 0 and from 1 (where the export starts) past 100000, the
    // counter's text is the one the screen's number text makes.
    for (int first : {0, 1}) {
        RecordCounter counter(first);
        for (int n = first; n <= 100010; ++n) {
            ASSERT_EQ(counter.value(), n);
            ASSERT_EQ(std::string(counter.text()),
                      std::string(console::SignedNumberText(n).view()))
                << n;
            counter.Next();
        }
    }
}

}  // namespace
}  // namespace gedcom
