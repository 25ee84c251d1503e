// Where the screen model is shown: a real terminal, standard output in a
// headless run, or nothing at all in a test.
#pragma once

#include "platform/screen.h"

namespace platform {

class Display {
public:
    virtual ~Display() = default;
    // The screen changed. A back end may show it now when enough time has
    // passed since it last did (output is batched).
    virtual void Changed(const Screen& screen) { (void)screen; }
    // Show the screen now: the program is about to wait for a key or pause.
    virtual void Present(const Screen& screen) = 0;
    virtual void Beep() = 0;
    // The program ends: show the final screen, restore what was changed.
    virtual void Close(const Screen& screen) = 0;
};

}  // namespace platform
