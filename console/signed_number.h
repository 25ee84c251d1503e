// The signed-number form of a number on the screen: a blank (or a minus
// sign), the digits, and one trailing blank: 12 -> " 12 ", -3 -> "-3 ",
// 2.5 -> " 2.5 ", 0.5 -> " .5 ".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace console {

std::string SignedNumber(long value);
std::string SignedNumber(double value);

// The signed-number form of a whole number, written into a buffer the
// object holds, so that printing one makes no string. The text lasts as
// long as the object.
//
// Inline, as the import and export show a number for every record: built
// where it is printed, the text is a few stores with no call around them.
class SignedNumberText {
public:
    explicit SignedNumberText(long value) {
        // From the end backwards: the blank, the digits, the sign's place.
        char* at = text_ + kSize;
        *--at = ' ';
        const unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value)
                                                  : static_cast<unsigned long>(value);
        at = platform::PutDigitsBefore(at, magnitude);
        *--at = value < 0 ? '-' : ' ';
        start_ = static_cast<std::uint8_t>(at - text_);
    }
    std::string_view view() const {
        return {text_ + start_, static_cast<std::size_t>(kSize - start_)};
    }

private:
    // The sign's place, up to 19 digits and the blank.
    static constexpr int kSize = 24;
    char text_[kSize];
    std::uint8_t start_;
};

}  // namespace console
