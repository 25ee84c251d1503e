/*
 * Works in two passes: the text is copied without its blanks, then one index walks the copy over
 * sign, whole digits and fraction.
 */
#include "gedcom/number_reading.h"

#include <string>

namespace gedcom {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> LeadingNumber(std::string_view text) {
    // The characters that count, blanks taken out.
    std::string chars;
    for (char c : text) {
        if (!IsBlank(c)) {
            chars.push_back(c);
        }
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < chars.size() && (chars[i] == '+' || chars[i] == '-')) {
        negative = chars[i] == '-';
        ++i;
    }
    bool any_digit = false;
    // Held as a double, so a long run of digits loses precision rather than wrapping round.
    double value = 0;
    while (i < chars.size() && IsDigit(chars[i])) {
        value = value * 10 + (chars[i] - '0');
        any_digit = true;
        ++i;
    }
    if (i < chars.size() && chars[i] == '.') {
        ++i;
        // The weight of the next decimal place: "2.15" adds 1 * 0.1, then 5 * 0.01.
        double scale = 0.1;
        while (i < chars.size() && IsDigit(chars[i])) {
            value += (chars[i] - '0') * scale;
            scale /= 10;
            any_digit = true;
            ++i;
        }
    }
    // Digits on either side of the point are enough: ".5" and "5." pass, "-" and "." give nothing.
    if (!any_digit) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

double NumericValue(std::string_view text) {
    return LeadingNumber(text).value_or(0.0);
}

}  // namespace gedcom
