// A number's decimal digits put in place: every count of digits, on both
// sides of each step from one count to the next, and nothing written
// before or after the digits.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/text.h"

namespace platform {
namespace {

TEST(PutDecimal, PutsTheDigitsWithoutLeadingZerosAndNothingElse) {
    struct Case {
        unsigned n;
        const char* digits;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {9, "9"},
        {10, "10"},
        {42, "42"},
        {99, "99"},
        {100, "100"},
        {105, "105"},
        {999, "999"},
        {1000, "1000"},
        {6000, "6000"},
        {9999, "9999"},
        {10000, "10000"},
        {32767, "32767"},
        {99999, "99999"},
        {100000, "100000"},
        {999999, "999999"},
        {1000000, "1000000"},
        {9999999, "9999999"},
        {10000000, "10000000"},
        {99999999, "99999999"},
        {100000000, "100000000"},
        {999999999, "999999999"},
        {1000000000, "1000000000"},
        {1000000001, "1000000001"},
        {4294967295u, "4294967295"},
    };
    for (const Case& c : cases) {
        std::array<char, 16> buffer;
        buffer.fill('#');
        char* const end = PutDecimal(buffer.data() + 2, c.n);
        const std::string expected = std::string("##") + c.digits;
        EXPECT_EQ(end - buffer.data(), static_cast<long>(expected.size())) << c.n;
        EXPECT_EQ(std::string(buffer.data(), expected.size()), expected) << c.n;
        for (std::size_t i = expected.size(); i < buffer.size(); ++i) {
            EXPECT_EQ(buffer[i], '#') << c.n << " at " << i;
        }
    }
}

}  // namespace
}  // namespace platform
