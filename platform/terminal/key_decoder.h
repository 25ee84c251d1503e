// Terminal bytes into PC key codes.
//
// A terminal sends a key as a byte: a character (UTF-8 for anything beyond
// ASCII), a control code, or an escape sequence that starts with ESC. Which
// sequence a key sends depends on the terminal:
//
//   xterm, VTE (GNOME Terminal), kitty, alacritty
//       F1-F4 ESC O P..S, F5-F10 ESC [ 15~ .. 21~, Home/End ESC [ H / F (or
//       ESC O H / F in cursor-key mode), modifiers as ESC [ 1;m X or
//       ESC [ n;m ~ with m = 1 + Shift 1 + Alt 2 + Ctrl 4.
//   tmux, screen, PuTTY
//       as xterm, but Home/End ESC [ 1~ / 4~.
//   rxvt
//       F1-F4 ESC [ 11~ .. 14~, Home/End ESC [ 7~ / 8~, Ctrl by a final "^"
//       instead of "~" (Ctrl-F1 ESC [ 11^), Alt by a leading ESC (Alt-F10
//       ESC ESC [ 21~).
//   Linux console
//       F1-F5 ESC [ [A .. [E; Ctrl-Fn is the same as Fn, Alt-Fn switches
//       consoles and never reaches a program.
//
// Every escape sequence is parsed by its shape (CSI: ESC [, parameter bytes
// 0x30-0x3F, intermediate bytes 0x20-0x2F, a final byte 0x40-0x7E; SS3:
// ESC O, optional parameters, one final byte), so a sequence this decoder
// does not know is still recognised as a whole and dropped, never typed as
// text.
//
// ESC followed by another key is Alt with that key, when a PC has an extended
// code for it: a letter, a digit of the top row, - and =, the brackets, ; '
// ` and \, and , . and /. Alt-Enter (ESC CR) is an Alt key too, Alt-Space
// (ESC space) a plain space; ESC before any other key is Esc, then the key.
// Alt-[ and Alt-O send the bytes that begin a CSI and an SS3 sequence: they
// are told apart only by the Esc time (ESC [ with nothing after it is
// Alt-[), so that Alt-[ followed quickly by A is Up.
//
// Keys a terminal may keep for itself get a second key here: F12 gives
// Alt-F10 (the Linux console and GNOME Terminal take Alt-F10). Ctrl-F1, which
// the Linux console cannot send, needs none: the programs treat F1 the same.
//
// Read boundaries are not key boundaries. Bytes are fed as they arrive; a
// sequence cut at the end of a read is held for the next one. A held ESC may
// be the Esc key or the start of a sequence: the caller, which owns the clock,
// calls Timeout() when nothing more came within the Esc time, and the held
// bytes then become keys as they stand (a lone ESC is Esc). Bytes fed
// together are never split by a timeout: the caller feeds every byte that
// is waiting before it calls Timeout().
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

namespace platform::terminal {

// One decoded input: a PC key, or a typed character that code page 437
// lacks (the keyboard beeps and drops it).
struct KeyEvent {
    Key key{};
    // The code point of a character code page 437 lacks, U+FFFD for bytes
    // that are not UTF-8; 0 for a key.
    char32_t missing = 0;

    bool IsMissing() const { return missing != 0; }
    static KeyEvent Of(Key key) { return KeyEvent{key, 0}; }
    static KeyEvent Missing(char32_t code_point) { return KeyEvent{Key{}, code_point}; }
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

class KeyDecoder {
public:
    // Adds bytes read from the terminal; complete keys become available
    // through Next().
    void Feed(std::string_view bytes);
    // The Esc time passed with nothing more arriving: held bytes are decoded
    // as they stand (a lone ESC is the Esc key).
    void Timeout();
    // The next decoded input, oldest first.
    std::optional<KeyEvent> Next();
    bool HasEvent() const { return !events_.empty(); }
    // True while bytes are held that may be the start of a longer sequence,
    // or while the rest of an overlong sequence is being dropped.
    bool incomplete() const { return !held_.empty() || discarding_; }
    // How many of the bytes fed are held, the last ones fed; the caller
    // times the Esc wait from the arrival of the first of them.
    std::size_t held_bytes() const { return held_.size(); }

private:
    void Decode(bool at_end);
    std::string held_;
    // A sequence ran past the length limit: the bytes that still belong to
    // it (parameter and intermediate bytes, then a final byte) are dropped as
    // they arrive, until a byte that no sequence holds or the Esc time ends
    // it. An overlong sequence never turns into typed keys, however the
    // reads cut it.
    bool discarding_ = false;
    std::deque<KeyEvent> events_;
};

}  // namespace platform::terminal
