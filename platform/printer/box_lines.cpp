// The arms of each line-drawing character and the fills of the shades and
// blocks.
#include "platform/printer/box_lines.h"

#include <array>

namespace platform {
namespace {

// One entry per code from B3 to DA: up, down, left, right; 0 none, 1 single,
// 2 double.
constexpr std::array<std::array<std::uint8_t, 4>, 0xDA - 0xB3 + 1> kArms{{
    {1, 1, 0, 0},  // B3 vertical
    {1, 1, 1, 0},  // B4 vertical and left
    {1, 1, 2, 0},  // B5 vertical, double left
    {2, 2, 1, 0},  // B6 double vertical, left
    {0, 2, 1, 0},  // B7 down double, left
    {0, 1, 2, 0},  // B8 down, double left
    {2, 2, 2, 0},  // B9 double vertical and left
    {2, 2, 0, 0},  // BA double vertical
    {0, 2, 2, 0},  // BB double down and left
    {2, 0, 2, 0},  // BC double up and left
    {2, 0, 1, 0},  // BD up double, left
    {1, 0, 2, 0},  // BE up, double left
    {0, 1, 1, 0},  // BF down and left
    {1, 0, 0, 1},  // C0 up and right
    {1, 0, 1, 1},  // C1 horizontal and up
    {0, 1, 1, 1},  // C2 horizontal and down
    {1, 1, 0, 1},  // C3 vertical and right
    {0, 0, 1, 1},  // C4 horizontal
    {1, 1, 1, 1},  // C5 cross
    {1, 1, 0, 2},  // C6 vertical, double right
    {2, 2, 0, 1},  // C7 double vertical, right
    {2, 0, 0, 2},  // C8 double up and right
    {0, 2, 0, 2},  // C9 double down and right
    {2, 0, 2, 2},  // CA double horizontal and up
    {0, 2, 2, 2},  // CB double horizontal and down
    {2, 2, 0, 2},  // CC double vertical and right
    {0, 0, 2, 2},  // CD double horizontal
    {2, 2, 2, 2},  // CE double cross
    {1, 0, 2, 2},  // CF double horizontal, up
    {2, 0, 1, 1},  // D0 horizontal, double up
    {0, 1, 2, 2},  // D1 double horizontal, down
    {0, 2, 1, 1},  // D2 horizontal, double down
    {2, 0, 0, 1},  // D3 double up, right
    {1, 0, 0, 2},  // D4 up, double right
    {0, 1, 0, 2},  // D5 down, double right
    {0, 2, 0, 1},  // D6 double down, right
    {2, 2, 1, 1},  // D7 double vertical, horizontal
    {1, 1, 2, 2},  // D8 vertical, double horizontal
    {1, 0, 1, 0},  // D9 up and left
    {0, 1, 0, 1},  // DA down and right
}};

BoxArm Arm(std::uint8_t kind) {
    return kind == 0 ? BoxArm::None : kind == 1 ? BoxArm::Single : BoxArm::Double;
}

}  // namespace

std::optional<BoxArms> BoxArmsOf(std::uint8_t code) {
    if (code < 0xB3 || code > 0xDA)
        return std::nullopt;
    const auto& arms = kArms[static_cast<std::size_t>(code - 0xB3)];
    return BoxArms{Arm(arms[0]), Arm(arms[1]), Arm(arms[2]), Arm(arms[3])};
}

std::optional<CellFill> CellFillOf(std::uint8_t code) {
    switch (code) {
        case 0xB0:
            return CellFill{0, 0, 1, 1, 0.25};  // light shade
        case 0xB1:
            return CellFill{0, 0, 1, 1, 0.5};  // medium shade
        case 0xB2:
            return CellFill{0, 0, 1, 1, 0.75};  // dark shade
        case 0xDB:
            return CellFill{0, 0, 1, 1, 1};  // full block
        case 0xDC:
            return CellFill{0, 0.5, 1, 1, 1};  // lower half
        case 0xDD:
            return CellFill{0, 0, 0.5, 1, 1};  // left half
        case 0xDE:
            return CellFill{0.5, 0, 1, 1, 1};  // right half
        case 0xDF:
            return CellFill{0, 0, 1, 0.5, 1};  // upper half
        default:
            return std::nullopt;
    }
}

}  // namespace platform
