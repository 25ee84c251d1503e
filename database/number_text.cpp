#include "database/number_text.h"

#include <charconv>

namespace database {

NumberText FormatNumberText(int n) {
    // The usual numbers, 0 to 99999, put in place digit by digit.
    if (n >= 0 && n <= 99999) {
        NumberText field;
        field.fill(' ');
        const int width = n >= 10000 ? 5 : n >= 1000 ? 4 : n >= 100 ? 3 : n >= 10 ? 2 : 1;
        for (int i = width - 1; i >= 0; --i) {
            field[static_cast<std::size_t>(i)] = static_cast<char>('0' + n % 10);
            n /= 10;
        }
        return field;
    }
    // The digits as std::to_string gives them, without making a string:
    // the import numbers every record it writes.
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return MakeText<5>(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace database
