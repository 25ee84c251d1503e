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

// A field of each width the records use, with one byte that is not a
// space at each place in turn.
template <std::size_t N>
void CheckEveryPlace() {
    FixedText<N> field = MakeText<N>("");
    EXPECT_TRUE(IsBlank(field)) << N;
    for (std::size_t at = 0; at < N; ++at) {
        field[at] = '\0';
        EXPECT_FALSE(IsBlank(field)) << "at " << at << " of " << N;
        field[at] = ' ';
    }
}

TEST(IsBlank, FixedFieldsOfEveryWidthInUse) {
    CheckEveryPlace<2>();
    CheckEveryPlace<5>();
    CheckEveryPlace<8>();
    CheckEveryPlace<12>();
    CheckEveryPlace<15>();
    CheckEveryPlace<16>();
    CheckEveryPlace<25>();
    CheckEveryPlace<40>();
    CheckEveryPlace<78>();
}

}  // namespace
}  // namespace database
