// The terminal key decoder: every key the programs use, as each terminal
// family sends it, and the stream cases (several keys per read, sequences cut
// at a read's end, the Esc timeout, UTF-8 text, unknown sequences).
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace platform::terminal {
namespace {

// Feeds terminal byte sequences to a KeyDecoder and compares the key events that come out with
// tables of expected keys. Feed takes the bytes of one read, Drain collects the finished events
// through Next, incomplete tells whether the beginning of a sequence is still held, and Timeout
// settles such a beginning when nothing more has come. The first tests decode one key at a time;
// the later ones spread keys over several reads, where the order of Feed, Timeout and Drain
// decides the result. Hex and the Describe functions serve only the failure messages.
std::string Hex(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02x", c);
        if (!out.empty())
            out += ' ';
        out += buf;
    }
    return out;
}

// Gives both codes beside the name, as in "F9 (0,67)", so a failure shows which half of the key
// differs. A character without a code page 437 equivalent is shown by its code point instead, as
// in "missing U+20AC".
std::string Describe(const KeyEvent& event) {
    if (event.IsMissing()) {
        // Eight hexadecimal digits, the most a 32-bit value needs, make 18 characters with the
        // prefix, plus the final NUL.
        char buf[24];
        std::snprintf(buf, sizeof buf, "missing U+%04X", static_cast<unsigned>(event.missing));
        return buf;
    }
    return KeyName(event.key) + " (" + std::to_string(event.key.ascii) + "," +
           std::to_string(event.key.ext) + ")";
}

std::string Describe(const std::vector<KeyEvent>& events) {
    std::string out = "[";
    for (const KeyEvent& e : events) {
        // The opening bracket is already there, so a length above 1 means an event came before and
        // needs a separator. No events at all give "[]".
        if (out.size() > 1)
            out += ", ";
        out += Describe(e);
    }
    return out + "]";
}

// Takes the events out of the decoder, so a later call returns only what has been decoded since.
// Bytes of an unfinished sequence stay inside and do not show up here; callers check incomplete()
// for them.
std::vector<KeyEvent> Drain(KeyDecoder& decoder) {
    std::vector<KeyEvent> out;
    while (std::optional<KeyEvent> e = decoder.Next())
        out.push_back(*e);
    return out;
}

// A key without a character: its ascii half is 0 and the code is the PC's extended one, as 72 for
// Up.
KeyEvent X(std::uint8_t code) {
    return KeyEvent::Of(Key::Extended(code));
}
// A key that yields a character, given by its code page 437 byte: 130 is e-acute, whatever number
// of UTF-8 bytes the terminal sent for it.
KeyEvent C(std::uint8_t ascii) {
    return KeyEvent::Of(Key::Char(ascii));
}

// --- one key per sequence, per terminal family ------------------------------

struct KeyCase {
    // The family and key names only label a failure. The decoder is never told which terminal it
    // serves, so equal bytes must mean the same key in all families.
    const char* family;
    const char* key;
    // A plain C string, which ends at its first NUL; input that contains a NUL needs a std::string
    // with an explicit length, as the Ctrl-Space stream case has.
    const char* bytes;
    KeyEvent expected;
};

// Codes: F1..F10 = 59..68, Ctrl-F1 94, Ctrl-F2 95, Alt-F10 113, Home 71,
// Up 72, Left 75, Right 77, End 79, Down 80, Ins 82, Del 83, Shift-Tab 15,
// Alt-S 31, Alt-A 30, Alt-Q 16, Alt-M 50; Tab 9, Enter 13, Backspace 8.
const KeyCase kKeyCases[] = {
    // tmux and screen (measured inside tmux 3.3a)
    {"tmux", "F1", "\x1bOP", X(59)},
    {"tmux", "F2", "\x1bOQ", X(60)},
    {"tmux", "F3", "\x1bOR", X(61)},
    {"tmux", "F4", "\x1bOS", X(62)},
    {"tmux", "F5", "\x1b[15~", X(63)},
    {"tmux", "F6", "\x1b[17~", X(64)},
    {"tmux", "F7", "\x1b[18~", X(65)},
    {"tmux", "F8", "\x1b[19~", X(66)},
    {"tmux", "F9", "\x1b[20~", X(67)},
    {"tmux", "F10", "\x1b[21~", X(68)},
    {"tmux", "Ctrl-F1", "\x1b[1;5P", X(94)},
    {"tmux", "Ctrl-F2", "\x1b[1;5Q", X(95)},
    {"tmux", "Alt-F10", "\x1b[21;3~", X(113)},
    {"tmux", "F12", "\x1b[24~", X(113)},
    {"tmux", "Up", "\x1b[A", X(72)},
    {"tmux", "Down", "\x1b[B", X(80)},
    {"tmux", "Right", "\x1b[C", X(77)},
    {"tmux", "Left", "\x1b[D", X(75)},
    {"tmux", "Up (cursor-key mode)", "\x1bOA", X(72)},
    {"tmux", "Down (cursor-key mode)", "\x1bOB", X(80)},
    {"tmux", "Right (cursor-key mode)", "\x1bOC", X(77)},
    {"tmux", "Left (cursor-key mode)", "\x1bOD", X(75)},
    {"tmux", "Home", "\x1b[1~", X(71)},
    {"tmux", "End", "\x1b[4~", X(79)},
    {"tmux", "Ins", "\x1b[2~", X(82)},
    {"tmux", "Del", "\x1b[3~", X(83)},
    {"tmux", "Tab", "\x09", C(9)},
    {"tmux", "Shift-Tab", "\x1b[Z", X(15)},
    {"tmux", "Backspace", "\x7f", C(8)},
    {"tmux", "Enter", "\x0d", C(13)},
    {"tmux", "keypad Enter", "\x0a", C(13)},
    {"tmux", "keypad Enter (keypad mode)", "\x1bOM", C(13)},
    {"tmux", "Alt-s", "\x1bs", X(31)},
    {"tmux", "Alt-S", "\x1bS", X(31)},
    {"tmux", "Alt-a",
     "\x1b"
     "a",
     X(30)},
    {"tmux", "Alt-q", "\x1bq", X(16)},
    {"tmux", "Alt-m", "\x1bm", X(50)},
    {"tmux", "Alt-Z", "\x1bZ", X(44)},

    // xterm
    {"xterm", "F1", "\x1bOP", X(59)},
    {"xterm", "F4", "\x1bOS", X(62)},
    {"xterm", "F5", "\x1b[15~", X(63)},
    {"xterm", "F10", "\x1b[21~", X(68)},
    {"xterm", "Ctrl-F1", "\x1b[1;5P", X(94)},
    {"xterm", "Ctrl-F2", "\x1b[1;5Q", X(95)},
    {"xterm", "Alt-F10", "\x1b[21;3~", X(113)},
    {"xterm", "Home", "\x1b[H", X(71)},
    {"xterm", "End", "\x1b[F", X(79)},
    {"xterm", "Home (cursor-key mode)", "\x1bOH", X(71)},
    {"xterm", "End (cursor-key mode)", "\x1bOF", X(79)},
    {"xterm", "Ins", "\x1b[2~", X(82)},
    {"xterm", "Del", "\x1b[3~", X(83)},
    {"xterm", "Up", "\x1b[A", X(72)},
    {"xterm", "Left (cursor-key mode)", "\x1bOD", X(75)},
    {"xterm", "Shift-Tab", "\x1b[Z", X(15)},
    {"xterm", "Backspace", "\x7f", C(8)},
    {"xterm", "Enter", "\x0d", C(13)},
    {"xterm", "Alt-s (metaSendsEscape)", "\x1bs", X(31)},
    {"xterm", "F12", "\x1b[24~", X(113)},
    {"xterm", "Shift-Up", "\x1b[1;2A", X(72)},

    // VTE (GNOME Terminal), kitty, alacritty
    {"vte", "F1", "\x1bOP", X(59)},
    {"vte", "F2", "\x1bOQ", X(60)},
    {"vte", "F9", "\x1b[20~", X(67)},
    {"vte", "Ctrl-F1", "\x1b[1;5P", X(94)},
    {"vte", "Ctrl-F1 (old VTE)", "\x1bO1;5P", X(94)},
    {"vte", "Ctrl-F2 (old VTE)", "\x1bO1;5Q", X(95)},
    {"vte", "Ctrl-F1 (tilde form)", "\x1b[11;5~", X(94)},
    {"vte", "Ctrl-F2 (tilde form)", "\x1b[12;5~", X(95)},
    {"vte", "Alt-F10", "\x1b[21;3~", X(113)},
    {"vte", "F12 (second key for Alt-F10)", "\x1b[24~", X(113)},
    {"vte", "Home", "\x1b[H", X(71)},
    {"vte", "End", "\x1b[F", X(79)},
    {"vte", "Ins", "\x1b[2~", X(82)},
    {"vte", "Del", "\x1b[3~", X(83)},
    {"vte", "Down", "\x1b[B", X(80)},
    {"vte", "Right", "\x1b[C", X(77)},
    {"vte", "Shift-Tab", "\x1b[Z", X(15)},
    {"vte", "Backspace", "\x7f", C(8)},
    {"vte", "Backspace (08 setting)", "\x08", C(8)},
    {"vte", "Alt-s", "\x1bs", X(31)},

    // Linux console
    {"linux", "F1", "\x1b[[A", X(59)},
    {"linux", "F2", "\x1b[[B", X(60)},
    {"linux", "F3", "\x1b[[C", X(61)},
    {"linux", "F4", "\x1b[[D", X(62)},
    {"linux", "F5", "\x1b[[E", X(63)},
    {"linux", "F6", "\x1b[17~", X(64)},
    {"linux", "F7", "\x1b[18~", X(65)},
    {"linux", "F8", "\x1b[19~", X(66)},
    {"linux", "F9", "\x1b[20~", X(67)},
    {"linux", "F10", "\x1b[21~", X(68)},
    {"linux", "Ctrl-F1 (sends F1)", "\x1b[[A", X(59)},
    {"linux", "F12 (second key for Alt-F10)", "\x1b[24~", X(113)},
    {"linux", "Home", "\x1b[1~", X(71)},
    {"linux", "End", "\x1b[4~", X(79)},
    {"linux", "Ins", "\x1b[2~", X(82)},
    {"linux", "Del", "\x1b[3~", X(83)},
    {"linux", "Up", "\x1b[A", X(72)},
    {"linux", "Left", "\x1b[D", X(75)},
    {"linux", "Shift-Tab (sends Tab)", "\x09", C(9)},
    {"linux", "Backspace", "\x7f", C(8)},
    {"linux", "Ctrl-Backspace", "\x08", C(8)},
    {"linux", "Enter", "\x0d", C(13)},
    {"linux", "Alt-s", "\x1bs", X(31)},

    // rxvt and PuTTY
    {"rxvt", "F1", "\x1b[11~", X(59)},
    {"rxvt", "F2", "\x1b[12~", X(60)},
    {"rxvt", "F3", "\x1b[13~", X(61)},
    {"rxvt", "F4", "\x1b[14~", X(62)},
    {"rxvt", "F5", "\x1b[15~", X(63)},
    {"rxvt", "F10", "\x1b[21~", X(68)},
    {"rxvt", "Ctrl-F1", "\x1b[11^", X(94)},
    {"rxvt", "Ctrl-F2", "\x1b[12^", X(95)},
    {"rxvt", "Alt-F10", "\x1b\x1b[21~", X(113)},
    {"rxvt", "Home", "\x1b[7~", X(71)},
    {"rxvt", "End", "\x1b[8~", X(79)},
    {"rxvt", "Ins", "\x1b[2~", X(82)},
    {"rxvt", "Del", "\x1b[3~", X(83)},
    {"rxvt", "Up", "\x1b[A", X(72)},
    {"rxvt", "Right", "\x1b[C", X(77)},
    {"rxvt", "Shift-Tab", "\x1b[Z", X(15)},
    {"rxvt", "Backspace", "\x7f", C(8)},
    {"rxvt", "Alt-s", "\x1bs", X(31)},
    {"putty", "F1", "\x1b[11~", X(59)},
    {"putty", "Home", "\x1b[1~", X(71)},
    {"putty", "End", "\x1b[4~", X(79)},
    {"konsole (old)", "Ctrl-F1", "\x1bO5P", X(94)},
    {"konsole (old)", "Ctrl-F2", "\x1bO5Q", X(95)},
};

TEST(KeyDecoder, EveryKeyOfEveryTerminalFamily) {
    for (const KeyCase& c : kKeyCases) {
        // A new decoder for each case keeps bytes left over by one sequence from changing the
        // next.
        KeyDecoder decoder;
        decoder.Feed(c.bytes);
        // A complete sequence needs no timeout.
        const std::vector<KeyEvent> got = Drain(decoder);
        // Comparing whole lists also catches extra events, for instance an Esc reported before the
        // right key.
        EXPECT_EQ(got, std::vector<KeyEvent>{c.expected})
            << c.family << " " << c.key << " [" << Hex(c.bytes) << "]: expected "
            << Describe(c.expected) << ", got " << Describe(got);
        EXPECT_FALSE(decoder.incomplete()) << c.family << " " << c.key << " left bytes held";
    }
}

// Alt with the keys of the main block that are not letters, as every
// terminal family sends them (ESC, then the key): the PC's extended codes.
// Alt-[ and Alt-O are ESC [ and ESC O, which begin longer sequences: alone
// they wait for the Esc time.
TEST(KeyDecoder, AltWithDigitsAndSymbolKeys) {
    struct AltCase {
        char key;  // sent after ESC
        // True for the two beginnings of longer sequences. For the others the key must be finished
        // as soon as the bytes are fed.
        bool needs_timeout;
        KeyEvent expected;
    };
    // The digit row runs on from 120 for 1 to 129 for 0, then 130 and 131 for the two signs beside
    // it. Carriage return and line feed are both Enter and share 28. Alt with the space bar has no
    // extended code here and gives the plain blank.
    const AltCase cases[] = {
        {'1', false, X(120)}, {'2', false, X(121)}, {'3', false, X(122)}, {'4', false, X(123)},
        {'5', false, X(124)}, {'6', false, X(125)}, {'7', false, X(126)}, {'8', false, X(127)},
        {'9', false, X(128)}, {'0', false, X(129)}, {'-', false, X(130)}, {'=', false, X(131)},
        {'[', true, X(26)},   {']', false, X(27)},  {'\r', false, X(28)}, {'\n', false, X(28)},
        {';', false, X(39)},  {'\'', false, X(40)}, {'`', false, X(41)},  {'\\', false, X(43)},
        {',', false, X(51)},  {'.', false, X(52)},  {'/', false, X(53)},  {'O', true, X(24)},
        {' ', false, C(' ')},
    };
    for (const AltCase& c : cases) {
        // Joining the character at run time also avoids a trap of literals: "\x1b1" would be read
        // as one longer hexadecimal escape, not as ESC and the digit 1.
        const std::string bytes = std::string("\x1b") + c.key;
        KeyDecoder decoder;
        decoder.Feed(bytes);
        EXPECT_EQ(decoder.incomplete(), c.needs_timeout) << Hex(bytes);
        // Called only where it is needed, so the other keys prove that they do not depend on it.
        if (c.needs_timeout)
            decoder.Timeout();
        const std::vector<KeyEvent> got = Drain(decoder);
        EXPECT_EQ(got, std::vector<KeyEvent>{c.expected})
            << "[" << Hex(bytes) << "]: expected " << Describe(c.expected) << ", got "
            << Describe(got);
        EXPECT_FALSE(decoder.incomplete()) << Hex(bytes);
    }
}

// --- streams ------------------------------------------------------------------

// A read from the terminal, then optionally "the Esc time passed".
struct Read {
    std::string bytes;
    // When set, the Esc time passes after this read and before the next, so held bytes can no
    // longer join what follows.
    bool then_timeout = false;
};

struct StreamCase {
    const char* name;
    // In order of arrival, all into one decoder: a sequence begun in one read may be finished by
    // the next.
    std::vector<Read> reads;
    // The events of all reads together; an empty list means that the whole input must be dropped
    // without a trace.
    std::vector<KeyEvent> expected;
};

// The Esc key sends just this byte, which also begins the longer sequences, so only the time that
// passes after it can tell them apart.
const std::string kEsc1 = "\x1b";

// Literals are split in two where a hexadecimal digit follows an escape, since the escape would
// swallow it. In the UTF-8 cases C3 A9 is U+00E9, code page byte 130, while E2 82 AC is U+20AC,
// which the code page lacks, so the event carries the code point. Invalid bytes give U+FFFD: FF
// and a C3 without its second byte count as one each, and the a after them survives. A valid
// beginning cut off by the timeout, E2 94, gives a single one for both bytes.
const StreamCase kStreamCases[] = {
    {"two keys in one read", {{"\x1bOP\x1b[A"}}, {X(59), X(72)}},
    {"text around a sequence", {{"ab\x1b[3~c"}}, {C('a'), C('b'), X(83), C('c')}},
    {"many keys in one read",
     {{"\x1b[1;5P\x1b[Z\x1b[21;3~\x1bs\x7f\r"}},
     {X(94), X(15), X(113), X(31), C(8), C(13)}},
    {"CSI cut after ESC [", {{"\x1b["}, {"21;3~"}}, {X(113)}},
    {"CSI cut inside the parameters", {{"\x1b[2"}, {"1;"}, {"3~"}}, {X(113)}},
    {"SS3 cut after ESC O", {{"\x1bO"}, {"P"}}, {X(59)}},
    {"ESC cut from its sequence", {{"x\x1b"}, {"[B"}}, {C('x'), X(80)}},
    {"Linux console F-key cut", {{"\x1b[["}, {"C"}}, {X(61)}},
    {"rxvt Alt prefix cut", {{"\x1b\x1b"}, {"[21~"}}, {X(113)}},
    {"UTF-8 cut between bytes", {{"\xc3"}, {"\xa9"}}, {C(130)}},
    {"lone Esc after the timeout", {{kEsc1, true}}, {C(27)}},
    {"lone Esc, then a letter in a later read", {{kEsc1, true}, {"s"}}, {C(27), C('s')}},
    {"Esc and a letter in one read are Alt", {{"\x1bs"}}, {X(31)}},
    {"two lone Escs", {{"\x1b\x1b", true}}, {C(27), C(27)}},
    {"Esc and a digit in one read are Alt with the digit",
     {{"\x1b"
       "1"}},
     {X(120)}},
    {"Esc and Enter in one read are Alt-Enter", {{"\x1b\r"}}, {X(28)}},
    {"Esc before a key with no Alt code", {{"\x1b!"}}, {C(27), C('!')}},
    {"Esc, the Esc time, then a digit", {{kEsc1, true}, {"1"}}, {C(27), C('1')}},
    {"ESC [ cut short by the timeout is Alt-[", {{"\x1b[", true}}, {X(26)}},
    {"ESC O cut short by the timeout is Alt-O", {{"\x1bO", true}}, {X(24)}},
    {"ESC [ 2 cut short by the timeout", {{"\x1b[2", true}}, {X(26), C('2')}},
    {"Alt-[ and the Esc time, then A is typed", {{"\x1b[", true}, {"A"}}, {X(26), C('A')}},
    {"ESC [ and A within the Esc time are Up", {{"\x1b["}, {"A"}}, {X(72)}},
    {"UTF-8 text", {{"\xc3\xa9"}}, {C(130)}},
    {"UTF-8 text mixed with ASCII",
     {{"a\xc3\xbc\xc2\xa3\xe2\x94\x80z"}},
     {C('a'), C(129), C(156), C(196), C('z')}},
    {"a character code page 437 lacks",
     {{"\xe2\x82\xac"
       "a"}},
     {KeyEvent::Missing(0x20ac), C('a')}},
    {"a four-byte character code page 437 lacks",
     {{"\xf0\x9f\x98\x80"}},
     {KeyEvent::Missing(0x1f600)}},
    {"bytes that are not UTF-8",
     {{"\xff\xc3"
       "a"}},
     {KeyEvent::Missing(0xfffd), KeyEvent::Missing(0xfffd), C('a')}},
    {"an overlong UTF-8 form",
     {{"\xc0\xaf"}},
     {KeyEvent::Missing(0xfffd), KeyEvent::Missing(0xfffd)}},
    {"UTF-8 cut short by the timeout", {{"\xe2\x94", true}}, {KeyEvent::Missing(0xfffd)}},
    {"unknown tilde sequence dropped whole", {{"\x1b[99~x"}}, {C('x')}},
    {"unknown letter sequence dropped whole",
     {{"\x1b[1;5X"
       "y"}},
     {C('y')}},
    {"private-mode report dropped",
     {{"\x1b[?1;2c"
       "z"}},
     {C('z')}},
    {"bracketed paste markers dropped", {{"\x1b[200~ab\x1b[201~"}}, {C('a'), C('b')}},
    {"SGR mouse report dropped", {{"\x1b[<0;10;5M"}}, {}},
    {"unknown SS3 sequence dropped",
     {{"\x1bOz"
       "q"}},
     {C('q')}},
    {"unknown Linux console sequence dropped",
     {{"\x1b[[Z"
       "q"}},
     {C('q')}},
    {"unknown sequence split across reads", {{"\x1b[9"}, {"9~k"}}, {C('k')}},
    {"broken sequence dropped up to the next ESC", {{"\x1b[1\x1b[A"}}, {X(72)}},
    {"overlong sequence dropped", {{"\x1b[" + std::string(40, '1') + "~m"}}, {C('m')}},
    {"overlong sequence cut at the limit by the reads",
     {{"\x1b[" + std::string(30, '1')}, {std::string(10, '1') + "~m"}},
     {C('m')}},
    {"overlong sequence fed a byte at a time",
     {{"\x1b["}, {std::string(20, '1')}, {std::string(20, '1')}, {"~"}, {"m"}},
     {C('m')}},
    {"a sequence that never ends is dropped", {{"\x1b[" + std::string(40, '1'), true}}, {}},
    {"typing after an overlong sequence and the Esc time",
     {{"\x1b[" + std::string(40, '1'), true}, {"12"}},
     {C('1'), C('2')}},
    {"a control code ends an overlong sequence and is kept",
     {{"\x1b[" + std::string(40, ';') + "\r"}},
     {C(13)}},
    {"an ESC ends an overlong sequence and starts the next key",
     {{"\x1b[" + std::string(40, '2') + "\x1b[A"}},
     {X(72)}},
    {"overlong intermediate bytes dropped", {{"\x1b[1" + std::string(40, ' ') + "~x"}}, {C('x')}},
    {"overlong SS3 sequence dropped", {{"\x1bO" + std::string(40, '5') + "Pq"}}, {C('q')}},
    {"overlong rxvt Alt sequence dropped",
     {{"\x1b\x1b[" + std::string(40, '2') + "~r"}},
     {C('r')}},
    {"control codes pass as ASCII", {{"\x01\x03\x1a\x1c"}}, {C(1), C(3), C(26), C(28)}},
    {"Tab and line feed", {{"\t\n"}}, {C(9), C(13)}},
    {"Ctrl-Space has no PC character", {{std::string("\0a", 2)}}, {C('a')}},
    {"Ctrl with cursor keys", {{"\x1b[1;5D\x1b[1;5C\x1b[3;5~"}}, {X(115), X(116), X(147)}},
    {"Alt with cursor keys", {{"\x1b[1;3A\x1b[1;3H"}}, {X(152), X(151)}},
    {"rxvt Alt with Home", {{"\x1b\x1b[7~"}}, {X(151)}},
};

TEST(KeyDecoder, Streams) {
    for (const StreamCase& c : kStreamCases) {
        // Lives through all reads of the case, because the bytes held from one read are what the
        // next has to complete.
        KeyDecoder decoder;
        std::vector<KeyEvent> got;
        for (const Read& read : c.reads) {
            decoder.Feed(read.bytes);
            // The timeout must come before the next Feed. With it, ESC [ turns into Alt-[ (26) and
            // a later A is a letter; without it, the same three bytes are Up (72).
            if (read.then_timeout)
                decoder.Timeout();
            // Draining after each read, as a program reading keys would, keeps the events in order
            // and shows that taking some out does not disturb the held bytes.
            for (const KeyEvent& e : Drain(decoder))
                got.push_back(e);
        }
        EXPECT_EQ(got, c.expected)
            << c.name << ": expected " << Describe(c.expected) << ", got " << Describe(got);
        // A case may pass its key comparison and still leave a beginning behind that would spoil
        // the next key typed.
        EXPECT_FALSE(decoder.incomplete()) << c.name << ": bytes still held";
    }
}

// Read boundaries are not key boundaries: every way of cutting a stream into
// two or three reads gives the keys of the whole stream in one read.
TEST(KeyDecoder, TheKeysDoNotDependOnWhereTheReadsEnd) {
    // Short keys stand around parameter runs of different lengths. When a sequence is too long and
    // is dropped, the decoder must find its end at the same byte however the reads divide it, or
    // the keys after it would change.
    const std::string streams[] = {
        "ab\x1b[3~c\x1bOP\x1b[21;3~\x1b\x1b[21~\x1bs\x1b[[A\xc3\xa9\xe2\x94\x80z",
        "\x1b[" + std::string(31, '1') + "~k\x1b[" + std::string(29, '2') + "~j",
        "\x1b[1" + std::string(35, ';') + "\x1b[A\x1bO" + std::string(33, '5') + "\rx",
        "\x1b\x1b[" + std::string(33, '9') + "~q\x1b[?1;2c\x1b[<0;10;5Mp",
    };
    for (const std::string& stream : streams) {
        KeyDecoder whole;
        whole.Feed(stream);
        whole.Timeout();
        // The reference comes from the decoder itself, so this test only shows that cuts make no
        // difference; which keys are right is settled by the tables above.
        const std::vector<KeyEvent> expected = Drain(whole);
        for (std::size_t cut1 = 1; cut1 < stream.size(); ++cut1) {
            // Starting at cut1 makes the middle read empty, which is a cut into two. In the first
            // stream cut1 = 3 gives "ab" with ESC, nothing, and the rest; the next cut2, 10, puts
            // the seven bytes from "[3~c" to the end of ESC O P in the middle. The step of seven
            // bounds the number of runs, which grows with the square of the length.
            for (std::size_t cut2 = cut1; cut2 < stream.size(); cut2 += 7) {
                KeyDecoder decoder;
                std::vector<KeyEvent> got;
                for (const std::string& read : {stream.substr(0, cut1),
                                                stream.substr(cut1, cut2 - cut1),
                                                stream.substr(cut2)}) {
                    // The middle read may be empty; feeding nothing must neither finish nor drop
                    // what is held.
                    decoder.Feed(read);
                    for (const KeyEvent& e : Drain(decoder))
                        got.push_back(e);
                }
                // Only after the last part: the cuts stand for reads that follow each other within
                // the Esc time, and a timeout between them would rightly give other keys.
                decoder.Timeout();
                for (const KeyEvent& e : Drain(decoder))
                    got.push_back(e);
                // Stops at the first difference, since one mistake would otherwise be reported
                // again for a great many cuts.
                ASSERT_EQ(got, expected)
                    << Hex(stream) << " cut at " << cut1 << " and " << cut2 << ": expected "
                    << Describe(expected) << ", got " << Describe(got);
            }
        }
    }
}

TEST(KeyDecoder, HoldsAnIncompleteSequenceUntilMoreComesOrTheTimeout) {
    struct Held {
        const char* name;
        std::string bytes;
    };
    // Each entry could still grow into a longer sequence or character, so deciding at once would
    // be wrong: ESC [ 2 may become Ins, Alt-F10 or, if nothing follows, Alt-[ and the digit 2.
    const Held cases[] = {
        {"ESC", "\x1b"},
        {"ESC [", "\x1b["},
        {"ESC [ 2", "\x1b[2"},
        {"ESC [ 21;", "\x1b[21;"},
        {"ESC O", "\x1bO"},
        {"ESC O 1;5", "\x1bO1;5"},
        {"ESC [ [", "\x1b[["},
        {"ESC ESC", "\x1b\x1b"},
        {"ESC ESC [ 2", "\x1b\x1b[2"},
        {"first byte of a UTF-8 character", "\xc3"},
        {"two of three UTF-8 bytes", "\xe2\x94"},
    };
    for (const Held& c : cases) {
        KeyDecoder decoder;
        decoder.Feed(c.bytes);
        // Both checks are needed: no event alone could also mean that the bytes were thrown away.
        EXPECT_FALSE(decoder.HasEvent()) << c.name << ": decoded before the rest came";
        EXPECT_TRUE(decoder.incomplete()) << c.name << ": not held";
        decoder.Timeout();
        // Asks only that something comes out, so a lone Esc is never lost; what comes out is
        // checked in the stream cases.
        EXPECT_TRUE(decoder.HasEvent()) << c.name << ": nothing after the timeout";
        EXPECT_FALSE(decoder.incomplete()) << c.name << ": still held after the timeout";
    }
}

TEST(KeyDecoder, KeysDecodedBeforeAHeldTailAreAvailableAtOnce) {
    KeyDecoder decoder;
    // Two finished keys, then an ESC that may be a key or a beginning. The finished ones must not
    // wait for that to be settled.
    decoder.Feed("a\x1b[A\x1b");
    EXPECT_EQ(Drain(decoder), (std::vector<KeyEvent>{C('a'), X(72)}));
    EXPECT_TRUE(decoder.incomplete());
    // Completes the held ESC to Down (80). Had the decoder lost it, this read would give the
    // characters [ and B instead.
    decoder.Feed("[B");
    EXPECT_EQ(Drain(decoder), (std::vector<KeyEvent>{X(80)}));
    EXPECT_FALSE(decoder.incomplete());
}

}  // namespace
}  // namespace platform::terminal
