// Terminal bytes into PC key codes: the sequences of each terminal family
// and how they map onto the PC keyboard's codes.
#include "platform/terminal/key_decoder.h"

#include <array>
#include <cstdint>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace platform::terminal {
namespace {

constexpr unsigned char kEscByte = 0x1b;
// A sequence that runs longer than this without a final byte is not a key:
// its first bytes are dropped and the decoder goes on dropping what still
// belongs to it (see KeyDecoder::discarding_).
constexpr std::size_t kMaxSequence = 32;

// The keys that arrive as escape sequences, before modifiers are applied.
enum class Named {
    None,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Home,
    End,
    Ins,
    Del,
    PgUp,
    PgDn,
    Up,
    Down,
    Left,
    Right,
    ShiftTab,
    Enter,
};

// Modifier bits as the terminals encode them (m - 1).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;

// PC extended codes of a key alone and with Shift, Ctrl or Alt. Where a key
// is held with several modifiers, Alt wins over Ctrl and Ctrl over Shift, as
// on the PC keyboard.
struct PcCodes {
    Named key;
    std::uint8_t plain, shift, ctrl, alt;
};

constexpr std::array<PcCodes, 23> kPcCodes{{
    {Named::F1, 59, 84, 94, 104},
    {Named::F2, 60, 85, 95, 105},
    {Named::F3, 61, 86, 96, 106},
    {Named::F4, 62, 87, 97, 107},
    {Named::F5, 63, 88, 98, 108},
    {Named::F6, 64, 89, 99, 109},
    {Named::F7, 65, 90, 100, 110},
    {Named::F8, 66, 91, 101, 111},
    {Named::F9, 67, 92, 102, 112},
    {Named::F10, 68, 93, 103, 113},
    {Named::F11, 133, 135, 137, 139},
    // F12 alone is the second key for Alt-F10, which the Linux console and
    // GNOME Terminal keep for themselves.
    {Named::F12, ext::AltF10, 136, 138, 140},
    {Named::Home, 71, 71, 119, 151},
    {Named::End, 79, 79, 117, 159},
    {Named::Ins, 82, 82, 146, 162},
    {Named::Del, 83, 83, 147, 163},
    {Named::PgUp, 73, 73, 132, 153},
    {Named::PgDn, 81, 81, 118, 161},
    {Named::Up, 72, 72, 141, 152},
    {Named::Down, 80, 80, 145, 160},
    {Named::Left, 75, 75, 115, 155},
    {Named::Right, 77, 77, 116, 157},
    {Named::ShiftTab, ext::ShiftTab, ext::ShiftTab, ext::ShiftTab, ext::ShiftTab},
}};

Key ToPcKey(Named key, int modifiers) {
    if (key == Named::Enter)
        return Key::Char(kEnter);
    for (const PcCodes& codes : kPcCodes) {
        if (codes.key != key)
            continue;
        if (modifiers & kAlt)
            return Key::Extended(codes.alt);
        if (modifiers & kCtrl)
            return Key::Extended(codes.ctrl);
        if (modifiers & kShift)
            return Key::Extended(codes.shift);
        return Key::Extended(codes.plain);
    }
    return Key{};
}

// The number of "ESC [ n ~" (rxvt also ends it with ^, $ or @).
Named TildeKey(int n) {
    switch (n) {
        case 1:
            return Named::Home;
        case 2:
            return Named::Ins;
        case 3:
            return Named::Del;
        case 4:
            return Named::End;
        case 5:
            return Named::PgUp;
        case 6:
            return Named::PgDn;
        case 7:
            return Named::Home;  // rxvt
        case 8:
            return Named::End;  // rxvt
        case 11:
            return Named::F1;  // rxvt, PuTTY
        case 12:
            return Named::F2;
        case 13:
            return Named::F3;
        case 14:
            return Named::F4;
        case 15:
            return Named::F5;
        case 17:
            return Named::F6;
        case 18:
            return Named::F7;
        case 19:
            return Named::F8;
        case 20:
            return Named::F9;
        case 21:
            return Named::F10;
        case 23:
            return Named::F11;
        case 24:
            return Named::F12;
        default:
            return Named::None;
    }
}

// The final letter of "ESC [ 1;m X" and "ESC O X".
Named LetterKey(unsigned char final) {
    switch (final) {
        case 'A':
            return Named::Up;
        case 'B':
            return Named::Down;
        case 'C':
            return Named::Right;
        case 'D':
            return Named::Left;
        case 'H':
            return Named::Home;
        case 'F':
            return Named::End;
        case 'P':
            return Named::F1;
        case 'Q':
            return Named::F2;
        case 'R':
            return Named::F3;
        case 'S':
            return Named::F4;
        default:
            return Named::None;
    }
}

// Numeric parameters "n;m" of a sequence. Anything else (a private marker
// such as "?", sub-parameters with ":") makes the sequence one that is not
// a key.
struct Params {
    bool numeric = true;
    int count = 0;
    std::array<int, 4> value{};  // 0 where a parameter was left empty

    int Modifiers(int index) const {
        if (index >= count || value[index] < 1)
            return 0;
        return value[index] - 1;
    }
};

Params ParseParams(std::string_view text) {
    Params params;
    if (text.empty())
        return params;
    params.count = 1;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            int& v = params.value[params.count - 1];
            if (v < 10000)
                v = v * 10 + (c - '0');
        } else if (c == ';' && params.count < static_cast<int>(params.value.size())) {
            ++params.count;
        } else {
            params.numeric = false;
        }
    }
    return params;
}

// An escape sequence at the start of the held bytes.
struct Sequence {
    enum class State {
        NeedMore,  // may still grow
        Complete,  // `length` bytes form one sequence; `key` is None when unknown
        Broken,    // a byte that no sequence may hold came after `length` bytes
        Overlong,  // `length` bytes reached the limit and the sequence goes on
    };
    State state = State::NeedMore;
    std::size_t length = 0;
    Named key = Named::None;
    int modifiers = 0;
};

Sequence Complete(std::size_t length, Named key = Named::None, int modifiers = 0) {
    return Sequence{Sequence::State::Complete, length, key, modifiers};
}
Sequence Broken(std::size_t length) {
    return Sequence{Sequence::State::Broken, length};
}
Sequence Overlong(std::size_t length) {
    return Sequence{Sequence::State::Overlong, length};
}
Sequence NeedMore() {
    return Sequence{};
}

bool IsParameterByte(unsigned char c) {
    return c >= 0x30 && c <= 0x3f;
}
bool IsIntermediateByte(unsigned char c) {
    return c >= 0x20 && c <= 0x2f;
}
bool IsFinalByte(unsigned char c) {
    return c >= 0x40 && c <= 0x7e;
}

// CSI: ESC [ parameters intermediates final. `b` starts with ESC [.
Sequence DecodeCsi(std::string_view b) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    // The Linux console's F1-F5: ESC [ [ A .. E.
    if (b.size() >= 3 && at(2) == '[') {
        if (b.size() < 4)
            return NeedMore();
        const unsigned char c = at(3);
        if (c >= 'A' && c <= 'E') {
            return Complete(4, static_cast<Named>(static_cast<int>(Named::F1) + (c - 'A')));
        }
        return IsFinalByte(c) ? Complete(4) : Broken(3);
    }
    // The limit counts bytes from the sequence's ESC, whatever the reads
    // delivered, so that a long sequence is cut at the same byte however it
    // arrived.
    std::size_t i = 2;
    while (i < b.size() && i < kMaxSequence && IsParameterByte(at(i)))
        ++i;
    if (i >= kMaxSequence)
        return Overlong(i);
    const std::string_view params_text = b.substr(2, i - 2);
    const Params params = ParseParams(params_text);
    // rxvt marks Shift by ending "ESC [ n" with "$" (an intermediate byte
    // everywhere else).
    if (i < b.size() && at(i) == '$' && !params_text.empty() && params.numeric) {
        const Named key = TildeKey(params.value[0]);
        return Complete(i + 1, key, kShift);
    }
    const std::size_t intermediates = i;
    while (i < b.size() && i < kMaxSequence && IsIntermediateByte(at(i)))
        ++i;
    if (i >= kMaxSequence)
        return Overlong(i);
    if (i >= b.size())
        return NeedMore();
    const unsigned char final = at(i);
    if (!IsFinalByte(final))
        return Broken(i);
    const std::size_t length = i + 1;
    if (i != intermediates || !params.numeric)
        return Complete(length);

    switch (final) {
        case '~':
            return Complete(length, TildeKey(params.value[0]), params.Modifiers(1));
        case '^':
            return Complete(length, TildeKey(params.value[0]), kCtrl);  // rxvt
        case '@':
            return Complete(length, TildeKey(params.value[0]), kCtrl | kShift);  // rxvt
        case 'Z':
            return Complete(length, Named::ShiftTab);
        default:
            break;
    }
    // ESC [ X and ESC [ 1;m X
    return Complete(length, LetterKey(final), params.count >= 2 ? params.Modifiers(1) : 0);
}

// SS3: ESC O, optional parameters (old VTE and konsole put the modifier
// there: ESC O 1;5P, ESC O 5P), final. `b` starts with ESC O.
Sequence DecodeSs3(std::string_view b) {
    std::size_t i = 2;
    while (i < b.size() && i < kMaxSequence && IsParameterByte(static_cast<unsigned char>(b[i])))
        ++i;
    if (i >= kMaxSequence)
        return Overlong(i);
    if (i >= b.size())
        return NeedMore();
    const unsigned char final = static_cast<unsigned char>(b[i]);
    if (!IsFinalByte(final))
        return Broken(i);
    const std::size_t length = i + 1;
    const Params params = ParseParams(b.substr(2, i - 2));
    if (!params.numeric)
        return Complete(length);
    const int modifiers = params.count >= 2 ? params.Modifiers(1) : params.Modifiers(0);
    if (final == 'M')
        return Complete(length, Named::Enter, modifiers);  // keypad Enter
    return Complete(length, LetterKey(final), modifiers);
}

// ESC [ ... or ESC O ...; `b` starts with ESC and has at least two bytes.
Sequence DecodeSequence(std::string_view b) {
    return b[1] == '[' ? DecodeCsi(b) : DecodeSs3(b);
}

// The outcome of decoding at the start of the held bytes: `length` bytes
// used, with or without an event; length 0 means "wait for more bytes".
struct Step {
    std::size_t length = 0;
    std::optional<KeyEvent> event;
    // The bytes were the first of an overlong sequence: what follows of it is
    // dropped too.
    bool overlong = false;
};

Step Take(std::size_t length, Key key) {
    return Step{length, KeyEvent::Of(key)};
}
Step Drop(std::size_t length) {
    return Step{length, std::nullopt};
}
Step Wait() {
    return Step{};
}

Step FromSequence(const Sequence& seq, std::size_t prefix, int extra_modifiers) {
    if (seq.state == Sequence::State::Overlong) {
        return Step{prefix + seq.length, std::nullopt, true};
    }
    if (seq.state == Sequence::State::Broken || seq.key == Named::None) {
        return Drop(prefix + seq.length);
    }
    return Take(prefix + seq.length, ToPcKey(seq.key, seq.modifiers | extra_modifiers));
}

// ESC at the start of `b`.
Step DecodeEscape(std::string_view b, bool at_end) {
    const Key esc = Key::Char(kEsc);
    if (b.size() < 2)
        return at_end ? Take(1, esc) : Wait();
    const unsigned char next = static_cast<unsigned char>(b[1]);
    if (next == '[' || next == 'O') {
        const Sequence seq = DecodeSequence(b);
        if (seq.state != Sequence::State::NeedMore)
            return FromSequence(seq, 0, 0);
        if (!at_end)
            return Wait();
        // Cut short and nothing more came: the keys as typed, Alt-O or Alt-[.
        return Take(2, Key::Extended(AltKeyCode(static_cast<char>(next))));
    }
    if (next == kEscByte) {
        // rxvt sends Alt with a key as ESC before the key's sequence.
        if (b.size() < 3)
            return at_end ? Take(1, esc) : Wait();
        const unsigned char third = static_cast<unsigned char>(b[2]);
        if (third != '[' && third != 'O')
            return Take(1, esc);
        const Sequence seq = DecodeSequence(b.substr(1));
        if (seq.state == Sequence::State::NeedMore)
            return at_end ? Take(1, esc) : Wait();
        return FromSequence(seq, 1, kAlt);
    }
    if (next == 0x0d || next == 0x0a)
        return Take(2, Key::Extended(ext::AltEnter));
    if (next == ' ')
        return Take(2, Key::Char(' '));  // a PC gives Alt-Space as a plain space
    // A letter, a digit or a symbol key of the main block.
    if (const std::uint8_t code = AltKeyCode(static_cast<char>(next)); code != 0)
        return Take(2, Key::Extended(code));
    return Take(1, esc);
}

// A UTF-8 character at the start of `b` (its first byte is 0x80 or above).
// Bytes that are no character are one missing U+FFFD for each bad piece; a
// character cut off by the end of a read waits for the rest until the Esc
// time ends it.
Step DecodeUtf8(std::string_view b, bool at_end) {
    const Utf8Piece piece = NextUtf8Piece(b);
    if (piece.kind == Utf8Piece::Kind::Incomplete && !at_end)
        return Wait();
    if (piece.kind != Utf8Piece::Kind::Character)
        return Step{piece.length, KeyEvent::Missing(0xfffd)};
    if (const std::optional<std::uint8_t> byte = UnicodeToCp437(piece.code_point);
        byte && *byte != 0) {
        return Take(piece.length, Key::Char(*byte));
    }
    return Step{piece.length, KeyEvent::Missing(piece.code_point)};
}

Step DecodeOne(std::string_view b, bool at_end) {
    const unsigned char c = static_cast<unsigned char>(b[0]);
    switch (c) {
        case kEscByte:
            return DecodeEscape(b, at_end);
        case 0x7f:
        case 0x08:
            return Take(1, Key::Char(kBackspace));
        case 0x0d:
        case 0x0a:
            return Take(1, Key::Char(kEnter));
        case 0x00:
            return Drop(1);  // Ctrl-Space: no PC character
        default:
            break;
    }
    if (c < 0x80)
        return Take(1, Key::Char(c));  // text, Tab and the other control codes
    return DecodeUtf8(b, at_end);
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
    held_.append(bytes);
    Decode(false);
}

void KeyDecoder::Timeout() {
    // Nothing more came: an overlong sequence has ended, and what arrives
    // after the pause is typed anew.
    discarding_ = false;
    Decode(true);
}

std::optional<KeyEvent> KeyDecoder::Next() {
    if (events_.empty())
        return std::nullopt;
    KeyEvent event = events_.front();
    events_.pop_front();
    return event;
}

void KeyDecoder::Decode(bool at_end) {
    const std::string_view bytes = held_;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (discarding_) {
            // The rest of an overlong sequence: its parameter and
            // intermediate bytes, then its final byte, are dropped. Any other
            // byte ends it and is decoded as usual.
            const unsigned char c = static_cast<unsigned char>(bytes[pos]);
            if (IsParameterByte(c) || IsIntermediateByte(c)) {
                ++pos;
                continue;
            }
            discarding_ = false;
            if (IsFinalByte(c)) {
                ++pos;
                continue;
            }
        }
        const Step step = DecodeOne(bytes.substr(pos), at_end);
        if (step.length == 0)
            break;
        if (step.event)
            events_.push_back(*step.event);
        discarding_ = step.overlong;
        pos += step.length;
    }
    held_.erase(0, pos);
}

}  // namespace platform::terminal
