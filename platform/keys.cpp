// Key names and the Alt-key codes of the PC keyboard.
#include "platform/keys.h"

#include <array>
#include <cctype>
#include <cstring>

namespace platform {
namespace {

// The letters of each keyboard row, in the order of their Alt codes.
constexpr const char* kTopRow = "QWERTYUIOP";  // 16..25
// A letter's code is the row's first code plus its place in the string, so the order of the
// letters is the data: S, at index 1, has code 31.
constexpr const char* kHomeRow = "ASDFGHJKL";  // 30..38
constexpr const char* kLowRow = "ZXCVBNM";     // 44..50

// Alt with the keys of the main block that are not letters: each key's
// unshifted character and the extended code a PC gives for it.
struct AltSymbol {
    char key;
    std::uint8_t code;
};

// Searched in both directions, by key and by code, so neither may appear twice. The codes also
// have to stay out of the letter rows' ranges, because AltCodeKey looks here before it tries the
// letters.
constexpr std::array<AltSymbol, 21> kAltSymbols{{
    {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124}, {'6', 125}, {'7', 126},
    {'8', 127}, {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131}, {'[', 26},  {']', 27},
    {';', 39},  {'\'', 40}, {'`', 41},  {'\\', 43}, {',', 51},  {'.', 52},  {'/', 53},
}};

struct NamedKey {
    const char* name;
    Key key;
};

// Several keys have more than one name. KeyName returns the first entry that matches, so the
// preferred spelling goes first: "Ins" before "Insert".
constexpr std::array<NamedKey, 29> kNamedKeys{{
    {"Enter", Key::Char(kEnter)},
    {"Esc", Key::Char(kEsc)},
    {"Escape", Key::Char(kEsc)},
    {"Tab", Key::Char(kTab)},
    {"Backspace", Key::Char(kBackspace)},
    {"BS", Key::Char(kBackspace)},
    {"Space", Key::Char(' ')},
    {"Shift-Tab", Key::Extended(ext::ShiftTab)},
    {"Ctrl-F1", Key::Extended(ext::CtrlF1)},
    {"Ctrl-F2", Key::Extended(ext::CtrlF2)},
    {"Alt-F10", Key::Extended(ext::AltF10)},
    {"Alt-Enter", Key::Extended(ext::AltEnter)},
    {"Home", Key::Extended(ext::Home)},
    {"End", Key::Extended(ext::End)},
    {"Up", Key::Extended(ext::Up)},
    {"Down", Key::Extended(ext::Down)},
    {"Left", Key::Extended(ext::Left)},
    {"Right", Key::Extended(ext::Right)},
    {"Ins", Key::Extended(ext::Ins)},
    {"Insert", Key::Extended(ext::Ins)},
    {"Del", Key::Extended(ext::Del)},
    {"Delete", Key::Extended(ext::Del)},
    {"PgUp", Key::Extended(73)},
    {"PgDn", Key::Extended(81)},
    {"Lbrace", Key::Char('{')},
    {"Rbrace", Key::Char('}')},
    {"Tilde", Key::Char('~')},
    {"CR", Key::Char(kEnter)},
    {"LF", Key::Char(kEnter)},
}};

// The equal sizes checked first make it valid to index `b` with a's positions. The casts matter
// because toupper is undefined for negative values, which a plain char above 127 may have.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

// Returns 0 when `c` is not a letter, which works as "none" because no row starts at 0. The range
// check has to precede the searches: strchr also matches the terminating null, so a zero character
// would otherwise come out as 16 + 10 = 26, the code of "[".
std::uint8_t AltLetterCode(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper < 'A' || upper > 'Z') return 0;
    // For example 'e' becomes 'E', at index 2, giving 18.
    if (const char* p = std::strchr(kTopRow, upper)) return static_cast<std::uint8_t>(16 + (p - kTopRow));
    if (const char* p = std::strchr(kHomeRow, upper)) return static_cast<std::uint8_t>(30 + (p - kHomeRow));
    if (const char* p = std::strchr(kLowRow, upper)) return static_cast<std::uint8_t>(44 + (p - kLowRow));
    return 0;
}

// The reverse of AltLetterCode, giving capitals only. Codes in the gaps between rows, such as 28,
// give 0.
char AltCodeLetter(std::uint8_t code) {
    if (code >= 16 && code <= 25) return kTopRow[code - 16];
    if (code >= 30 && code <= 38) return kHomeRow[code - 30];
    if (code >= 44 && code <= 50) return kLowRow[code - 44];
    return 0;
}

std::uint8_t AltKeyCode(char c) {
    for (const AltSymbol& symbol : kAltSymbols) {
        if (symbol.key == c) return symbol.code;
    }
    return AltLetterCode(c);
}

char AltCodeKey(std::uint8_t code) {
    for (const AltSymbol& symbol : kAltSymbols) {
        if (symbol.code == code) return symbol.key;
    }
    return AltCodeLetter(code);
}

// The table is tried first, which is how "Alt-F10" and "Alt-Enter" are found; the Alt rule further
// down takes exactly one character after the dash.
std::optional<Key> KeyFromName(std::string_view name) {
    for (const NamedKey& named : kNamedKeys) {
        if (EqualNoCase(name, named.name)) return named.key;
    }
    // F1..F10
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
            // Stopping as soon as the number passes 10 keeps a long run of digits from overflowing
            // `n`. Leading zeros are accepted, so "F05" is F5, while "F0" fails the range test
            // below.
            if (n > 10) return std::nullopt;
        }
        if (n >= 1 && n <= 10) return Key::Extended(static_cast<std::uint8_t>(ext::F1 + n - 1));
        return std::nullopt;
    }
    // Alt with a letter, a digit or a symbol key
    if (name.size() == 5 && EqualNoCase(name.substr(0, 4), "Alt-")) {
        // The fifth character is the key itself, so "Alt--" is Alt with the minus key. A zero
        // code, as for "Alt-!", falls through to no key.
        if (std::uint8_t code = AltKeyCode(name[4])) return Key::Extended(code);
    }
    return std::nullopt;
}

// Gives a readable name that KeyFromName does not always take back: a printable character comes
// out in quotes, and a key without a name as "char 200" or "ext 200".
std::string KeyName(Key key) {
    if (!key.IsExtended()) {
        switch (key.ascii) {
            case kEnter: return "Enter";
            case kEsc: return "Esc";
            case kTab: return "Tab";
            case kBackspace: return "Backspace";
            default: break;
        }
        if (key.ascii >= 32 && key.ascii < 127) return std::string("'") + static_cast<char>(key.ascii) + "'";
        return "char " + std::to_string(key.ascii);
    }
    if (key.ext >= ext::F1 && key.ext <= ext::F10) return "F" + std::to_string(key.ext - ext::F1 + 1);
    // The F keys and Alt codes are worked out by rule; what remains, such as Home or PgUp, is
    // looked up in the table.
    if (char alt_key = AltCodeKey(key.ext)) return std::string("Alt-") + alt_key;
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) return named.name;
    }
    return "ext " + std::to_string(key.ext);
}

}  // namespace platform
