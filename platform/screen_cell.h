// One cell of the text screen: a code page 437 character and its attribute
// byte, in the order the display adapter keeps them.
#pragma once

#include <cstdint>

namespace platform {

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(Cell, Cell) = default;
};

}  // namespace platform
