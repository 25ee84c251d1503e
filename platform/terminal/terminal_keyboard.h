// The keyboard on a real terminal: raw bytes from the terminal, decoded into
// PC keys.
//
// Input is read with poll(), never by spinning. Held bytes that may begin a
// longer sequence (an ESC above all) are decoded as they stand, a lone ESC
// becoming the Esc key, only when two things hold: the first of them has
// waited the Esc time (SW_ESC_MS) since it was read, and no further byte is
// waiting. The time counts from the held byte's arrival, not from the last
// read, and bytes already waiting are read first: a program that was busy
// reads the rest of a sequence late, and it still belongs to its ESC. A typed
// character that code page 437 lacks beeps and is dropped, and so does every
// key typed while the window is too small to show the screen. While waiting, a
// resize or a continue after a stop is handled by the display. When the
// terminal hangs up (end of input, EIO), a key counts as waiting and ReadKey
// throws InputEnded, so that the program ends in an orderly way.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_input.h"

namespace platform::terminal {

class TerminalDisplay;
class TerminalMode;

class TerminalKeyboard : public Keyboard {
public:
    // Reads `in_fd`; `mode` (may be null) supplies the wake-up pipe of the
    // signal handlers.
    TerminalKeyboard(int in_fd, TerminalMode* mode, TerminalDisplay& display, int esc_ms);
    // Reads `input` (a test's scripted bytes and clock).
    TerminalKeyboard(std::unique_ptr<TerminalInput> input, TerminalDisplay& display, int esc_ms);

    bool KeyWaiting() override;
    Key ReadKey() override;
    bool WaitForKey(int milliseconds) override;

private:
    // A read of the input: its end among all the bytes fed, and its time.
    struct ReadMark {
        std::uint64_t end = 0;
        long long at_ms = 0;
    };

    // Waits up to `timeout_ms` (-1: no limit) for input or a host event and
    // takes what came; true when bytes were read or the input ended.
    bool Poll(int timeout_ms);
    void Feed(std::string_view bytes);
    // Decodes held bytes as they stand once they have waited the Esc time
    // and nothing more is waiting (or the input has ended).
    void CheckEscTime();
    // Moves decoded keys to the queue, beeping for dropped characters; true
    // when a key is waiting.
    bool Ready();
    // When the first of the held bytes was read.
    long long HeldSinceMs() const;
    // Milliseconds until the Esc time of held bytes passes (0 when it has).
    int EscTimeLeft();

    std::unique_ptr<TerminalInput> input_;
    TerminalDisplay& display_;
    int esc_ms_;
    KeyDecoder decoder_;
    std::deque<Key> keys_;
    bool ended_ = false;
    // Every byte fed so far, and the reads that brought bytes still held.
    std::uint64_t fed_ = 0;
    std::deque<ReadMark> reads_;
    long long last_read_ms_ = 0;
};

}  // namespace platform::terminal
