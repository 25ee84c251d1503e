// One sheet as the virtual printer put it on paper: text cells and dots, in
// points (1/72 inch) from the sheet's top left corner. The printer's
// emulation makes these from a job's bytes; the page writer draws them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A run of characters printed on one line with one pitch and style. Each
// byte (code page 437) fills one cell of `cell_width` by `cell_height`; the
// first cell's top left corner is at (x, y). `cell_height` is the line
// spacing in force, so box-drawing characters can be drawn to join with the
// lines above and below.
struct PrintedText {
    double x = 0;
    double y = 0;
    double cell_width = 0;
    double cell_height = 0;
    double font_size = 0;  // the type's height in points
    bool bold = false;     // emphasized or double strike
    std::string text;      // code page 437 bytes
};

// One column of a bit image: up to 16 dots one above the other. Dot i (bit
// i, bit 0 the top dot) is centred at (x, y + i * pitch); each dot is
// `diameter` across.
struct PrintedDots {
    double x = 0;
    double y = 0;
    double pitch = 0;
    double diameter = 0;
    std::uint16_t dots = 0;
};

struct PrintedPage {
    double width = 0;   // points
    double height = 0;  // points
    std::vector<PrintedText> texts;
    std::vector<PrintedDots> dots;
};

}  // namespace platform
