#include "database/number_text.h"

#include <charconv>

namespace database::number_text_detail {

NumberText OtherNumberText(int n) {
    // The digits as std::to_string gives them, without making a string.
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return MakeText<5>(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace database::number_text_detail
