// PC key codes, the currency of every key path in both programs.
//
// A PC keyboard delivers either an ASCII code (1-255) or, for function and
// cursor keys, a zero byte followed by an extended code. A `Key` keeps both
// halves: `ascii` is the ASCII code, or 0 for an extended key, in which case
// `ext` holds the extended code. Terminal bytes and script text are turned
// into these codes once, at the edge of the platform layer.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace platform {

struct Key {
    std::uint8_t ascii = 0;  // ASCII code, 0 for an extended key
    std::uint8_t ext = 0;    // extended code when ascii == 0

    static constexpr Key Char(std::uint8_t c) { return Key{c, 0}; }
    static constexpr Key Extended(std::uint8_t code) { return Key{0, code}; }

    constexpr bool IsExtended() const { return ascii == 0; }
    constexpr bool IsExtended(std::uint8_t code) const { return ascii == 0 && ext == code; }
    constexpr bool IsChar(std::uint8_t c) const { return ascii == c; }
    friend constexpr bool operator==(Key, Key) = default;
};

// ASCII keys.
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;

// Extended codes.
namespace ext {
inline constexpr std::uint8_t ShiftTab = 15;
inline constexpr std::uint8_t AltQ = 16;  // Alt-Q..Alt-P = 16..25 (Q W E R T Y U I O P)
inline constexpr std::uint8_t AltEnter = 28;
inline constexpr std::uint8_t AltA = 30;  // Alt-A..Alt-L = 30..38 (A S D F G H J K L)
inline constexpr std::uint8_t AltZ = 44;  // Alt-Z..Alt-M = 44..50 (Z X C V B N M)
inline constexpr std::uint8_t F1 = 59;    // F1..F10 = 59..68
inline constexpr std::uint8_t F5 = 63;
inline constexpr std::uint8_t F7 = 65;
inline constexpr std::uint8_t F8 = 66;
inline constexpr std::uint8_t F9 = 67;
inline constexpr std::uint8_t F10 = 68;
inline constexpr std::uint8_t Home = 71;
inline constexpr std::uint8_t Up = 72;
inline constexpr std::uint8_t Left = 75;
inline constexpr std::uint8_t Right = 77;
inline constexpr std::uint8_t End = 79;
inline constexpr std::uint8_t Down = 80;
inline constexpr std::uint8_t Ins = 82;
inline constexpr std::uint8_t Del = 83;
inline constexpr std::uint8_t CtrlF1 = 94;
inline constexpr std::uint8_t CtrlF2 = 95;
inline constexpr std::uint8_t AltF10 = 113;
}  // namespace ext

// The extended code of Alt with a letter key (either case), or 0 when `c` is
// not a letter. The codes follow the keyboard's rows, not the alphabet.
std::uint8_t AltLetterCode(char c);

// The letter of an Alt+letter extended code (upper case), or 0.
char AltCodeLetter(std::uint8_t code);

// The extended code of Alt with a key of the PC keyboard's main block that is
// not a letter: the digit row (Alt-1 ... Alt-0, Alt--, Alt-= are 120-131),
// the brackets (26, 27), the semicolon, quote and backquote (39-41), the
// backslash (43) and the comma, full stop and slash (51-53); Alt with a
// letter as AltLetterCode. 0 for any other character, Space among them: Alt
// with Space is a plain space.
std::uint8_t AltKeyCode(char c);

// The unshifted character of an AltKeyCode (upper case for a letter), or 0.
char AltCodeKey(std::uint8_t code);

// Key names of the script notation, for example "Enter", "F9", "Alt-S",
// "Ctrl-F1", "Shift-Tab". Matching ignores letter case.
std::optional<Key> KeyFromName(std::string_view name);

// A readable name for test failures and the key-echo tool: "F9", "Alt-S",
// "'b'", "Enter", "ext 99".
std::string KeyName(Key key);

inline std::ostream& operator<<(std::ostream& out, Key key) { return out << KeyName(key); }

}  // namespace platform
