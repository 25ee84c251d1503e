#include "database/fixed_text.h"

#include <cstdint>
#include <cstring>

namespace database {

bool IsBlank(std::string_view text) {
    // Eight bytes at a time: the fields are mostly 15 to 40 blanks.
    constexpr std::uint64_t kBlanks = 0x2020202020202020u;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, text.data() + i, 8);
        if (eight != kBlanks) {
            return false;
        }
    }
    for (; i < text.size(); ++i) {
        if (text[i] != ' ') {
            return false;
        }
    }
    return true;
}

}  // namespace database
