// The key script notation: see key_script.h.
#include "platform/key_script.h"

#include "platform/cp437.h"

namespace platform {
namespace {

// Length of the UTF-8 character that starts with `lead`, 1 for a stray byte.
std::size_t Utf8Length(unsigned char lead) {
    // The ranges are tested from the top down, so each line relies on the ones above it. 0xE2
    // gives 3; a continuation byte such as 0xA9, or 0xF8 and above, gives 1 and is taken alone.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// Keys parsed before a malformed name stay in `out` even when an error is returned.
Status KeyScriptParser::Feed(std::string_view bytes, std::deque<ScriptKey>& out) {
    pending_.append(bytes);
    return Step(out, false);
}

Status KeyScriptParser::Finish(std::deque<ScriptKey>& out) { return Step(out, true); }

// `i` moves only past input that is dealt with. A break leaves it at the start of an incomplete
// sequence, which the final erase keeps for the next call; with `at_end` set nothing is held. A
// bad name is skipped and parsing goes on, so the status returned is that of the last error met.
Status KeyScriptParser::Step(std::deque<ScriptKey>& out, bool at_end) {
    std::size_t i = 0;
    // The typed-ahead mark is spent on one key. Being a member, it also carries from a "{~}" at
    // the end of one Feed to the first key of the next.
    auto emit = [&](Key key) {
        out.push_back(ScriptKey{key, next_typed_ahead_});
        next_typed_ahead_ = false;
    };
    Status status;
    while (i < pending_.size()) {
        const auto c = static_cast<unsigned char>(pending_[i]);
        if (c == '\r') {
            // Without this wait, a CR LF split between two feeds would give two Enters.
            if (i + 1 >= pending_.size() && !at_end) break;  // an LF may follow
            emit(Key::Char(kEnter));
            i += (i + 1 < pending_.size() && pending_[i + 1] == '\n') ? 2 : 1;
        } else if (c == '\n') {
            emit(Key::Char(kEnter));
            ++i;
        } else if (c == '{') {
            if (i + 1 >= pending_.size()) {
                if (!at_end) break;
                status = Error{Fault::BadName, "a lone { at the end of the keys"};
                ++i;
                continue;
            }
            if (pending_[i + 1] == '{') {
                emit(Key::Char('{'));
                i += 2;
                continue;
            }
            const std::size_t close = pending_.find('}', i + 1);
            if (close == std::string::npos) {
                // Counted from the brace, 32 bytes without a "}" end the wait, so an unclosed
                // brace cannot hold back input for ever. The error then drops all the pending
                // text, since this return skips the erase below.
                if (!at_end && pending_.size() - i < 32) break;  // the name may still come
                status = Error{Fault::BadName, "an unclosed { in the keys"};
                pending_.clear();
                return status;
            }
            // A view into pending_, which must therefore stay unchanged until the name has been
            // used.
            std::string_view name(pending_.data() + i + 1, close - i - 1);
            i = close + 1;
            bool ahead = false;
            if (!name.empty() && name[0] == '~') {
                ahead = true;
                name.remove_prefix(1);
            }
            if (name.empty()) {
                // "{~}" alone marks whatever key comes next, so "{~}x" equals "{~x}".
                if (ahead) {
                    next_typed_ahead_ = true;
                    continue;
                }
                status = Error{Fault::BadName, "an empty key name {}"};
                continue;
            }
            // A single character names itself: {x}, {~x}.
            auto key = name.size() == 1 ? std::optional<Key>(Key::Char(static_cast<std::uint8_t>(name[0])))
                                        : KeyFromName(name);
            if (!key) {
                status = Error{Fault::BadName, "unknown key name {" + std::string(name) + "}"};
                continue;
            }
            // Set only once the name is known to be good, so a bad "{~Foo}" does not mark the key
            // after it.
            if (ahead) next_typed_ahead_ = true;
            emit(*key);
        } else if (c < 0x80) {
            emit(Key::Char(c));
            ++i;
        } else {
            const std::size_t length = Utf8Length(c);
            if (i + length > pending_.size() && !at_end) break;  // the rest of the character may come
            const std::string bytes = Utf8ToCp437(std::string_view(pending_).substr(i, length));
            // At the end of the input a character may be cut short; the min keeps `i` within the
            // text.
            i += std::min(length, pending_.size() - i);
            for (char b : bytes) emit(Key::Char(static_cast<std::uint8_t>(b)));
        }
    }
    pending_.erase(0, i);
    return status;
}

Result<std::deque<ScriptKey>> ParseKeyScript(std::string_view script) {
    KeyScriptParser parser;
    std::deque<ScriptKey> keys;
    Status fed = parser.Feed(script, keys);
    Status finished = parser.Finish(keys);
    // Feed's error comes from earlier in the script, so it is reported ahead of Finish's. With
    // either error no keys are returned at all.
    if (!fed.ok()) return fed.error();
    if (!finished.ok()) return finished.error();
    return keys;
}

}  // namespace platform
