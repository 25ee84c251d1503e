// The monospaced face of sheets and pictures.
#include "platform/printer/mono_font.h"

namespace platform {

cairo_font_face_t* CreateMonoFontFace(bool bold) {
    return cairo_toy_font_face_create("DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                                      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

}  // namespace platform

// fontconfig, which cairo asks for the face, keeps a little memory that it
// frees only when the process ends. The leak checker of the sanitized
// builds is told to leave it alone, so that it reports only our own leaks.
// Every program that draws text links this file, through the call above.
#if defined(__SANITIZE_ADDRESS__)
#define SW_CHECKS_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SW_CHECKS_LEAKS 1
#endif
#endif
#ifdef SW_CHECKS_LEAKS
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
