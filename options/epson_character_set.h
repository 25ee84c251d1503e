// The character set that the Epson download loads into an Epson FX printer.
//
// One fixed byte string, sent unchanged to the printer: it resets the printer,
// copies the built-in characters into the download area, selects the download
// area, makes codes 128-159 and the control-code positions printable, and then
// redefines 144 characters (the box-drawing and extended characters of code
// page 437, and a few below 32) on the printer's 11-column matrix:
//
//   1B 40  1B 3A 00 00 00  1B 25 01 00  1B 36  1B 49 01      (16 bytes)
//   144 x  1B 26 00 c c a d1 ... d11                          (17 bytes each)
//   1B 49 01  1A 00 00 00                                     (7 bytes)
//
// a is the attribute byte: 8x hexadecimal for the top 8 pins, 0x for the
// descender characters 5F, 87, A6 and A7, whose 8 pins start one lower; its
// low four bits give the last column (6 to B). d1 is the leftmost column, bit 7
// its top pin. No two neighbouring columns have a dot in the same row, and no
// byte of the string is 23 hexadecimal.
//
// The data is generated (tools/glyphs/make_glyph_tables.py).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace options {

inline constexpr std::size_t kEpsonCharacterSetLength = 2471;

extern const std::array<std::uint8_t, kEpsonCharacterSetLength> EpsonCharacterSet;

// The same bytes, as they go to the printer.
std::string_view EpsonCharacterSetBytes();

}  // namespace options
