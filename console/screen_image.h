// Stored screen images: a full or partial screen kept as constant data and
// drawn at its own place, straight on the screen or into the off-screen
// buffer.
//
// The stored form:
//
//   row, column     1 byte each   top left corner on the screen (1-based)
//   width, height   1 byte each   size in cells
//   palette flag    1 byte        non-zero: a 20-byte colour table follows
//                                 (never used; skipped)
//   character plane               width x height characters, row by row
//   attribute plane               width x height attributes, row by row
//
// Each plane is a method byte and a 16-bit little-endian count n of the data
// bytes that follow, packed by its method:
//
//   0     the n bytes as they are.
//   1     a byte below 80h stands for itself; a byte of 80h or above is
//         followed by a count byte, and the pair stands for (byte - 80h)
//         repeated count times (a run of blanks is A0h and its length).
//   2+    a 16-bit little-endian escape value comes before the n data bytes.
//         High byte 0: its low byte is a one-byte escape, and escape, count,
//         value stands for the value repeated count times. High byte not 0:
//         the two bytes in stored order (low, high) are the escape sequence,
//         followed by count and value. Other bytes stand for themselves.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/offscreen_buffer.h"
#include "platform/result.h"
#include "platform/screen.h"

namespace console {

// An image's stored bytes.
struct ScreenImage {
    std::string_view stored;
};

struct DecodedImage {
    int row = 1;
    int col = 1;
    int width = 0;
    int height = 0;
    std::vector<platform::Cell> cells;  // width x height, row by row
};

// Unpacks an image. A plane that does not unpack to exactly width x height
// bytes, or data cut short, is an error (the images are constant data, so
// this means the data itself is damaged).
platform::Result<DecodedImage> DecodeScreenImage(ScreenImage image);

// Puts the image's cells at its stored place; cells that fall outside the
// screen are dropped.
platform::Status DrawScreenImage(ScreenImage image, Console& con);
platform::Status DrawScreenImage(ScreenImage image, OffscreenBuffer& buffer);

}  // namespace console
