// The line characters of the chart, by their code page 437 codes. The
// layout grid and the page image always hold these codes; other character
// sets are applied only when a chart is printed.
#pragma once

namespace boxchart::line {

inline constexpr char kHorizontal = static_cast<char>(196);   // ─
inline constexpr char kVertical = static_cast<char>(179);     // │
inline constexpr char kBottomLeft = static_cast<char>(192);   // └
inline constexpr char kBottomRight = static_cast<char>(217);  // ┘
inline constexpr char kTopLeft = static_cast<char>(218);      // ┌
inline constexpr char kTopRight = static_cast<char>(191);     // ┐
inline constexpr char kTeeRight = static_cast<char>(195);     // ├
inline constexpr char kTeeLeft = static_cast<char>(180);      // ┤
inline constexpr char kTeeDown = static_cast<char>(194);      // ┬
inline constexpr char kTeeUp = static_cast<char>(193);        // ┴
inline constexpr char kCross = static_cast<char>(197);        // ┼

}  // namespace boxchart::line
