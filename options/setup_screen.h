// The stored screen of the first-run set-up ("Creating new options file").
#pragma once

#include "console/screen_image.h"

namespace options {

// The whole screen, 80 x 25, in colour 7 on 0.
console::ScreenImage SetupScreenImage();

}  // namespace options
