// The character cells of sideways printing.
//
// Sideways printing draws every character of the page image a quarter turn
// round, as bit-image graphics for an 8-pin head. A cell is 11 dot columns;
// in each byte bit 7 is the top pin and bit 0 the bottom pin. The first dot
// column is the bottom of the upright character and the eleventh its top.
//
// Cells 0 to 136 are the characters with codes 32 to 168 (cell = code - 32).
// Text cells use only bits 0 to 4: the character is 5 pins high on the paper,
// its left side on bit 4, and its body stands on dot column 3, the first two
// columns being left for descenders. Cells 137 to 147 are the line characters,
// full or centre-line patterns that join up with their neighbours.
//
// The table's data is generated (tools/glyphs/make_glyph_tables.py).
#pragma once

#include <array>
#include <cstdint>

namespace boxchart {

inline constexpr int kGlyphCellCount = 148;
inline constexpr int kGlyphCellWidth = 11;
inline constexpr int kFirstLineCell = 137;

using GlyphCell = std::array<std::uint8_t, kGlyphCellWidth>;

extern const std::array<GlyphCell, kGlyphCellCount> GlyphTable;

// The codes of the line characters, in the order of cells 137 to 147:
// ─ │ └ ├ ┬ ┌ ┐ ┘ ┼ ┤ ┴.
inline constexpr std::array<std::uint8_t, kGlyphCellCount - kFirstLineCell> kLineCellCodes{
    196, 179, 192, 195, 194, 218, 191, 217, 197, 180, 193};

// The cell that prints the page-image character `code`: code - 32 for codes
// 32 to 168, 137 to 147 for the line characters, otherwise the blank cell 0
// (codes below 32 never stand in a page image).
constexpr int GlyphCellIndex(std::uint8_t code) {
    if (code >= 32 && code < 169) {
        return code - 32;
    }
    for (int k = 0; k < kGlyphCellCount - kFirstLineCell; ++k) {
        if (kLineCellCodes[static_cast<std::size_t>(k)] == code) {
            return kFirstLineCell + k;
        }
    }
    return 0;
}

// True for the line cells, whose eleventh byte is repeated in the three dot
// columns of spacing that follow a cell; text cells are followed by zeros.
constexpr bool IsLineCell(int index) {
    return index >= kFirstLineCell && index < kGlyphCellCount;
}

// Cell `index` (0 to 147); any other index gives the blank cell 0.
const GlyphCell& GlyphCellAt(int index);

}  // namespace boxchart
