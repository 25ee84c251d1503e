// The stored screens of the options forms, 80 x 25, in colour 7 on 0:
//
//   screen 1  "Options - Screen 1": colours, date format, the six captions,
//             four yes/no settings and the data path, with a legend of the
//             16 colours on rows 3-10
//   screen 2  "Printer Options - Screen 2": line characters, printer port
//             and the printer settings; the parentheses of the printer codes
//             on rows 12-15 are in colour 3 on 0
//
// Only the texts are stored; the current values are written over them.
#pragma once

#include "console/screen_image.h"

namespace options {

console::ScreenImage OptionsScreen1Image();
console::ScreenImage OptionsScreen2Image();

}  // namespace options
