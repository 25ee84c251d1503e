// The terminal key decoder on arbitrary terminal bytes.
//
// The input is a little program of steps, each led by one byte:
//   raw     up to 16 arbitrary bytes, fed as they come
//   text    up to 16 characters typed as plain text: printable ASCII as it
//           is, every other code page 437 character as the UTF-8 of its glyph
//   timeout the Esc time passes with nothing more arriving
//   split   the next up to 16 bytes fed one at a time
// Invariants:
//   - plain text typed while nothing is held comes out as exactly its
//     characters, in order: no byte lost, none invented;
//   - after a timeout nothing is held;
//   - where the reads happen to end does not matter: the same bytes fed in
//     one piece between the same timeouts give the same keys;
//   - every event is a key or a character the code page lacks, never
//     nothing, and there are never more events than bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/input_parts.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/terminal/key_decoder.h"

namespace {

using platform::Key;
using platform::terminal::KeyDecoder;
using platform::terminal::KeyEvent;

std::vector<KeyEvent> Drain(KeyDecoder& decoder) {
    std::vector<KeyEvent> events;
    while (std::optional<KeyEvent> event = decoder.Next()) {
        if (!event->IsMissing() && event->key == Key{}) {
            fuzz::Fail("an event that is neither a key nor a missing character");
        }
        events.push_back(*event);
    }
    return events;
}

std::string Describe(const std::vector<KeyEvent>& events) {
    std::string text;
    for (const KeyEvent& event : events) {
        text += event.IsMissing() ? "missing " + std::to_string(static_cast<unsigned>(event.missing))
                                  : platform::KeyName(event.key);
        text += ' ';
    }
    return text;
}

// The bytes a person's typing of code page 437 character `c` sends.
std::string Typed(unsigned char c) {
    if (c >= 0x20 && c < 0x7f) {
        return std::string(1, static_cast<char>(c));
    }
    return platform::Cp437ToUtf8(std::string(1, static_cast<char>(c)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    KeyDecoder decoder;
    std::vector<KeyEvent> events;
    std::size_t bytes_fed = 0;
    // What was fed since the last timeout, and every stretch before it.
    std::vector<std::string> stretches(1);

    auto feed = [&](std::string_view bytes) {
        decoder.Feed(bytes);
        bytes_fed += bytes.size();
        stretches.back() += bytes;
    };

    std::size_t i = 0;
    while (i < input.size()) {
        const unsigned char op = static_cast<unsigned char>(input[i++]);
        const std::size_t length = std::min<std::size_t>((op >> 2) % 16 + 1, input.size() - i);
        const std::string_view operand = input.substr(i, length);
        switch (op & 3) {
            case 0: {  // raw
                feed(operand);
                i += length;
                break;
            }
            case 1: {  // text
                const bool clean = !decoder.incomplete();
                std::vector<KeyEvent> before = Drain(decoder);
                events.insert(events.end(), before.begin(), before.end());
                std::vector<KeyEvent> expected;
                for (const char c : operand) {
                    unsigned char ch = static_cast<unsigned char>(c);
                    if (ch == 0) {
                        ch = ' ';  // code page 437 shows 0 as a blank
                    }
                    feed(Typed(ch));
                    expected.push_back(KeyEvent::Of(Key::Char(ch)));
                }
                i += length;
                std::vector<KeyEvent> got = Drain(decoder);
                if (clean && got != expected) {
                    fuzz::Fail("plain text typed with nothing held did not come out as typed",
                               "text: " + fuzz::Escaped(operand) + "\nexpected: " +
                                   Describe(expected) + "\ngot: " + Describe(got));
                }
                events.insert(events.end(), got.begin(), got.end());
                break;
            }
            case 2: {  // timeout
                decoder.Timeout();
                fuzz::Check(!decoder.incomplete(), "bytes still held after a timeout");
                stretches.emplace_back();
                break;
            }
            case 3: {  // split: one byte at a time
                for (const char c : operand) {
                    feed(std::string_view(&c, 1));
                }
                i += length;
                break;
            }
        }
        std::vector<KeyEvent> more = Drain(decoder);
        events.insert(events.end(), more.begin(), more.end());
    }
    decoder.Timeout();
    fuzz::Check(!decoder.incomplete(), "bytes still held after the final timeout");
    std::vector<KeyEvent> rest = Drain(decoder);
    events.insert(events.end(), rest.begin(), rest.end());
    fuzz::Check(events.size() <= bytes_fed, "more events than bytes");

    // The same bytes in one piece per stretch.
    KeyDecoder whole;
    std::vector<KeyEvent> whole_events;
    for (const std::string& stretch : stretches) {
        whole.Feed(stretch);
        whole.Timeout();
        std::vector<KeyEvent> got = Drain(whole);
        whole_events.insert(whole_events.end(), got.begin(), got.end());
    }
    if (whole_events != events) {
        fuzz::Fail("the keys depend on where the reads ended",
                   "in pieces: " + Describe(events) + "\nin one piece: " + Describe(whole_events));
    }
    return 0;
}
