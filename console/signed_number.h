// The signed-number form of a number on the screen: a blank (or a minus
// sign), the digits, and one trailing blank: 12 -> " 12 ", -3 -> "-3 ",
// 2.5 -> " 2.5 ", 0.5 -> " .5 ".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

std::string SignedNumber(long value);
std::string SignedNumber(double value);

// The signed-number form of a whole number, written into a buffer the
// object holds, so that printing one makes no string. The text lasts as
// long as the object.
class SignedNumberText {
public:
    explicit SignedNumberText(long value);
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
