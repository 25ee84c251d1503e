// The one typeface of printed sheets and chart pictures: DejaVu Sans Mono,
// regular or bold, found through fontconfig.
#pragma once

#include <cairo.h>

namespace platform {

// A new reference to the face; the caller destroys it
// (cairo_font_face_destroy).
cairo_font_face_t* CreateMonoFontFace(bool bold);

}  // namespace platform
