// The line-drawing characters of code page 437 (B3 to DA hexadecimal) as
// the arms that leave the middle of the cell: up, down, left and right,
// each absent, single or double. Drawn from the middle to the cell's edges,
// they join with the neighbouring cells on the same line and on the lines
// above and below.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

enum class BoxArm : std::uint8_t { None, Single, Double };

struct BoxArms {
    BoxArm up = BoxArm::None;
    BoxArm down = BoxArm::None;
    BoxArm left = BoxArm::None;
    BoxArm right = BoxArm::None;
};

// The arms of a line-drawing character; nothing for any other code.
std::optional<BoxArms> BoxArmsOf(std::uint8_t code);

// The shade and block characters (B0-B2, DB-DF hexadecimal) as a filled
// part of the cell: a rectangle in fractions of the cell's width and
// height, filled with black at `ink` (0 to 1).
struct CellFill {
    double left = 0;
    double top = 0;
    double right = 1;
    double bottom = 1;
    double ink = 1;
};

std::optional<CellFill> CellFillOf(std::uint8_t code);

}  // namespace platform
