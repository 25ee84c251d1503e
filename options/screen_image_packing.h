// Packing a composed screen into the stored form of screen images (see
// console/screen_image.h), so that the options screens are kept as stored
// images and drawn like every other stored screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen.h"

namespace options {

// A text of a stored screen at its row and column (1-based), in one
// attribute. The text is code page 437 and must fit on its row.
struct ImageText {
    int row;
    int col;
    std::string_view text;
    std::uint8_t attr;
};

// An 80 x 25 screen of blanks in `attr`.
platform::Page BlankImagePage(std::uint8_t attr);

// Puts `piece` on `page`.
void PlaceImageText(platform::Page& page, const ImageText& piece);

// The whole page as a stored image at row 1, column 1, 80 x 25, without a
// colour table. Both planes use the one-byte escape FFh: a run of four or more
// equal bytes, and every FFh byte, is stored as FFh, count, value.
std::string PackScreenImage(const platform::Page& page);

}  // namespace options
