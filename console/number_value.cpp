// Numbers from text.
#include "console/number_value.h"

#include <cmath>
#include <limits>

namespace console {

double NumberValue(std::string_view text) {
    std::size_t i = 0;
    auto skip_blanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    auto is_digit = [&](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };

    skip_blanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0;
    for (skip_blanks(); is_digit(i); skip_blanks())
        value = value * 10 + (text[i++] - '0');
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        for (skip_blanks(); is_digit(i); skip_blanks()) {
            value += (text[i++] - '0') * scale;
            scale /= 10;
        }
    }
    return negative ? -value : value;
}

long RoundedNumberValue(std::string_view text) {
    // Digits alone, as the numbers of records are written, give their whole
    // number at once; up to 15 of them the value above is that number
    // exactly.
    if (!text.empty() && text.size() <= 15) {
        long whole = 0;
        std::size_t i = 0;
        for (; i < text.size(); ++i) {
            const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
            if (digit > 9) break;
            whole = whole * 10 + static_cast<long>(digit);
        }
        if (i == text.size()) {
            return whole;
        }
    }
    const double value = NumberValue(text);
    const double rounded = std::nearbyint(value);  // the default mode: halves to even
    constexpr double kLargest = static_cast<double>(std::numeric_limits<long>::max());
    if (rounded >= kLargest)
        return std::numeric_limits<long>::max();
    if (rounded <= -kLargest)
        return std::numeric_limits<long>::min();
    return static_cast<long>(rounded);
}

}  // namespace console
