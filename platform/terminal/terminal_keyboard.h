// The keyboard on a real terminal: raw bytes from the terminal, decoded into
// PC keys.
//
// Input is read with poll(), never by spinning. A held ESC becomes the Esc
// key when nothing more arrived within the Esc time (SW_ESC_MS). A typed
// character that code page 437 lacks beeps and is dropped, and so does every
// key typed while the window is too small to show the screen. While waiting, a
// resize or a continue after a stop is handled by the display. When the
// terminal hangs up (end of input, EIO), a key counts as waiting and ReadKey
// throws InputEnded, so that the program ends in an orderly way.
#pragma once

#include <deque>

#include "platform/keyboard.h"
#include "platform/terminal/key_decoder.h"

namespace platform::terminal {

class TerminalDisplay;
class TerminalMode;

class TerminalKeyboard : public Keyboard {
public:
    // Reads `in_fd`; `mode` (may be null) supplies the wake-up pipe of the
    // signal handlers.
    TerminalKeyboard(int in_fd, TerminalMode* mode, TerminalDisplay& display, int esc_ms);

    bool KeyWaiting() override;
    Key ReadKey() override;
    bool WaitForKey(int milliseconds) override;

private:
    // Waits up to `timeout_ms` (-1: no limit) for input or a host event and
    // takes what came.
    void Poll(int timeout_ms);
    // Turns a held ESC into keys once the Esc time has passed.
    void CheckEscTime();
    // Moves decoded keys to the queue, beeping for dropped characters; true
    // when a key is waiting.
    bool Ready();
    // Milliseconds until the Esc time of held bytes passes (0 when it has).
    int EscTimeLeft() const;

    int in_fd_;
    TerminalMode* mode_;
    TerminalDisplay& display_;
    int esc_ms_;
    KeyDecoder decoder_;
    std::deque<Key> keys_;
    bool ended_ = false;
    long long last_input_ms_ = 0;
};

}  // namespace platform::terminal
