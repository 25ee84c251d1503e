// The key script notation of tests and headless runs.
//
// Plain characters stand for themselves (UTF-8 text is turned into code page
// 437). CR, LF and CR LF are one Enter. "{Name}" is a named key: {Enter},
// {Esc}, {Tab}, {Shift-Tab}, {Backspace}, {F1}..{F10}, {Ctrl-F1}, {Ctrl-F2},
// {Alt-F10}, {Alt-A}..{Alt-Z}, {Alt-1}..{Alt-9}, {Alt-0}, {Alt--}, {Alt-=},
// {Alt-[}, {Alt-]}, {Alt-;}, {Alt-'}, {Alt-`}, {Alt-\}, {Alt-,}, {Alt-.},
// {Alt-/}, {Alt-Enter}, {Home}, {End}, {Up}, {Down}, {Left}, {Right}, {Ins},
// {Del}. "{{" is a literal brace. A name written with a leading "~",
// as in {~Esc}, is typed ahead: it is waiting as soon as the keys before it
// have been read, so a poll or a pause sees it. A single character in braces
// is that character ("{~x}" types x ahead). A malformed name is an error.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/result.h"

namespace platform {

struct ScriptKey {
    Key key;
    bool typed_ahead = false;
    friend bool operator==(const ScriptKey&, const ScriptKey&) = default;
};

// Parses script text incrementally: feed bytes as they arrive, take complete
// keys. A byte sequence that may still grow (an open "{", a CR that may be
// followed by LF, a partial UTF-8 character) is held until more comes or the
// input ends.
class KeyScriptParser {
public:
    // Adds bytes; parsed keys are appended to `out`. Returns an error for a
    // malformed name.
    Status Feed(std::string_view bytes, std::deque<ScriptKey>& out);
    // The input has ended: anything held is completed.
    Status Finish(std::deque<ScriptKey>& out);

private:
    Status Step(std::deque<ScriptKey>& out, bool at_end);
    std::string pending_;
    bool next_typed_ahead_ = false;
};

// Parses a whole script at once.
Result<std::deque<ScriptKey>> ParseKeyScript(std::string_view script);

}  // namespace platform
