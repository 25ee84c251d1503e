// The two ways of revealing a composed screen.
//
//   RevealFromCentre  the off-screen buffer appears in a rectangle that grows
//                     from the middle of the screen (the set-up screen).
//   SlideInFromTop    a whole page scrolls in from the top, its last row
//                     first (the chart viewer's page turn).
//
// Each step is followed by a short pause through the PC's clock, so that
// every step is seen.
#pragma once

#include <vector>

#include "console/console.h"
#include "console/offscreen_buffer.h"
#include "platform/screen.h"

namespace console {

inline constexpr int kRevealStepMs = 15;
inline constexpr int kSlideStepMs = 12;

// The rectangles that RevealFromCentre copies, in order, before its final
// copy of the whole buffer.
std::vector<CellRect> RevealRectangles();

void RevealFromCentre(Console& con, const OffscreenBuffer& buffer);

// `source` is the off-screen buffer's cells or the display's hidden page.
void SlideInFromTop(Console& con, const platform::Page& source);

}  // namespace console
