// The choices of sideways printing, made for the first section of a run and
// used again for the second.
#pragma once

namespace boxchart {

inline constexpr char kTallLetters = 'K';   // code 75: single-density bit image
inline constexpr char kShortLetters = 'L';  // code 76: double-density bit image

struct SidewaysChoices {
    bool table_loaded = false;  // the GlyphTable, loaded on the first sideways print
    int width_choice = 1;       // 1 regular width, 2 compressed width
    char letter_command = kShortLetters;
};

}  // namespace boxchart
