// A field is blank when it holds spaces only, whatever its length.
#include <gtest/gtest.h>

#include <string>

#include "database/fixed_text.h"

namespace database {
namespace {

TEST(IsBlank, AnyByteThatIsNoSpaceAnywhereMakesTheFieldNotBlank) {
    for (std::size_t length = 0; length <= 41; ++length) {
        const std::string blanks(length, ' ');
        EXPECT_TRUE(IsBlank(blanks)) << length;
        for (std::size_t at = 0; at < length; ++at) {
            for (char c : {'x', '\0', '\t', '\xA0'}) {
                std::string text = blanks;
                text[at] = c;
                EXPECT_FALSE(IsBlank(text))
                    << "byte " << static_cast<int>(static_cast<unsigned char>(c)) << " at " << at
                    << " of " << length;
            }
        }
    }
}

TEST(IsBlank, FixedFields) {
    EXPECT_TRUE(IsBlank(MakeText<40>("")));
    EXPECT_FALSE(IsBlank(MakeText<40>(std::string(39, ' ') + "z")));
    EXPECT_FALSE(IsBlank(MakeText<15>("1 JAN 1900")));
}

}  // namespace
}  // namespace database
