// Texts read as numbers.
#include "console/number_value.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(NumberValue, SkipsBlanksAnywhereAndStopsAtTheFirstOtherCharacter) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12 Smith", 12}, {"1 2", 12}, {"2.1", 2.1}, {"x", 0},       {"", 0},
        {"  7", 7},       {" -5", -5}, {"- 5", -5},  {"+3", 3},      {"27 ", 27},
        {".5", 0.5},      {"1e3", 1},  {"3.", 3},    {"1.2.3", 1.2}, {"--1", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NumberValue(c.text), c.value) << c.text;
}

TEST(RoundedNumberValue, TakesHalvesToTheEvenNumber) {
    const struct {
        const char* text;
        long value;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"2.6", 3}, {"196", 196}, {" 10", 10},
                 // Digits alone, as record numbers are written: zeros in front,
                 // a letter after them, none at all, and 15 and 16 of them.
                 {"0042", 42}, {"0", 0}, {"7", 7}, {"12a", 12}, {"", 0},
                 {"123456789012345", 123456789012345}, {"1234567890123456", 1234567890123456}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundedNumberValue(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace console
