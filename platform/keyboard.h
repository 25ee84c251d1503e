// Where keys come from: the terminal, a test's key script, or standard input
// in the same script notation. "Is a key waiting" and "read a key" are
// separate operations, as on a PC.
#pragma once

#include <stdexcept>

#include "platform/keys.h"

namespace platform {

// Thrown by ReadKey when the input has run out (a headless run whose standard
// input ended, a test script that is used up). It ends the program in an
// orderly way: every file is closed as the stack unwinds, a message goes to
// standard error, and the exit status is 3.
class InputEnded : public std::runtime_error {
public:
    InputEnded() : std::runtime_error("input ended while the program waited for a key") {}
};

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // True when a key has been typed and not read yet; never blocks.
    virtual bool KeyWaiting() = 0;
    // The next key; waits for one. Throws InputEnded when none can come.
    virtual Key ReadKey() = 0;
    // Waits up to `milliseconds` for a key to be typed, without reading it.
    // True when one is waiting. Back ends without real time answer at once.
    virtual bool WaitForKey(int milliseconds) = 0;
};

}  // namespace platform
