// Plain characters for printers without the IBM line characters: when the
// user answers "N" to the graphic question, every line character of the
// page becomes a dash, a bar or a plus sign before it is printed.
//
//   ─ (196)                                 -
//   │ (179)                                 |
//   └ ├ ┬ ┌ ┐ ┘ ┼ ┤ ┴ (192 195 194 218 191
//                       217 197 180 193)   +
#pragma once

#include <string>

#include "boxchart/page_image.h"

namespace boxchart {

// Converts `text` in place, one ReplaceChar per character kind.
void ToPlainCharacters(std::string& text);

// Converts lines 1 to the page's line count.
void ToPlainCharacters(PageImage& page);

}  // namespace boxchart
