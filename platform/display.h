// Where the screen model is shown: a real terminal, standard output in a
// headless run, or nothing at all in a test.
#pragma once

#include "platform/screen.h"

namespace platform {

class Display {
public:
    virtual ~Display() = default;
    // The screen changed. A back end may show it now when enough time has
    // passed since it last did (output is batched). It is called only on a
    // back end that asks for it at its construction.
    virtual void Changed(const Screen& screen) { (void)screen; }
    // True when Changed is to be called: the program tells of a change at
    // every write, and a back end that only shows the screen when the
    // program waits (or never) is spared those calls.
    bool watches_changes() const { return watches_changes_; }
    // Show the screen now: the program is about to wait for a key or pause.
    virtual void Present(const Screen& screen) = 0;
    virtual void Beep() = 0;
    // The program ends: show the final screen, restore what was changed.
    virtual void Close(const Screen& screen) = 0;

protected:
    Display() = default;
    // A back end that overrides Changed passes true.
    explicit Display(bool watches_changes) : watches_changes_(watches_changes) {}

private:
    bool watches_changes_ = false;
};

}  // namespace platform
