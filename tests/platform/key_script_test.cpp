// The key script notation of tests and headless runs.
#include "platform/key_script.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// A key becomes its KeyName, with "~" in front when it was typed ahead, so that a whole script
// compares as plain strings: a typed-ahead q reads "~'q'".
std::vector<std::string> Names(const std::deque<ScriptKey>& keys) {
    std::vector<std::string> names;
    for (const ScriptKey& k : keys) names.push_back((k.typed_ahead ? "~" : "") + KeyName(k.key));
    return names;
}

TEST(KeyScript, TableOfScripts) {
    // A doubled "{" stands for the brace itself, and a "}" outside a name is an ordinary key.
    // "{~}" yields no key of its own but marks the one after it as typed ahead.
    struct Case {
        const char* script;
        std::vector<std::string> keys;
    } cases[] = {
        {"b{Enter}{F9}{Alt-S}", {"'b'", "Enter", "F9", "Alt-S"}},
        {"a\nb\r\nc\rd", {"'a'", "Enter", "'b'", "Enter", "'c'", "Enter", "'d'"}},
        {"\r\n\r\n", {"Enter", "Enter"}},
        {"{{x}", {"'{'", "'x'", "'}'"}},
        {"{~Esc}z", {"~Esc", "'z'"}},
        {"{~}q", {"~'q'"}},
        {"{~x}{y}", {"~'x'", "'y'"}},
        {"{esc}{f10}{ctrl-f1}{Ctrl-F2}{alt-f10}{Shift-Tab}",
         {"Esc", "F10", "Ctrl-F1", "Ctrl-F2", "Alt-F10", "Shift-Tab"}},
        {"{Home}{End}{Up}{Down}{Left}{Right}{Ins}{Del}{Backspace}{Tab}",
         {"Home", "End", "Up", "Down", "Left", "Right", "Ins", "Del", "Backspace", "Tab"}},
        {"{Alt-Q}{Alt-P}{Alt-A}{Alt-L}{Alt-Z}{Alt-M}",
         {"Alt-Q", "Alt-P", "Alt-A", "Alt-L", "Alt-Z", "Alt-M"}},
        {"caf\u00E9", {"'c'", "'a'", "'f'", "char 130"}},
    };
    for (const Case& c : cases) {
        auto keys = ParseKeyScript(c.script);
        // Has to be an ASSERT, since value() on the next line needs a successful parse.
        ASSERT_TRUE(keys.ok()) << c.script;
        EXPECT_EQ(Names(keys.value()), c.keys) << c.script;
    }
}

// Codes count along each letter row: Q opens its row at 16, S is second in the row that starts at
// 30, and M is seventh in the row that starts at 44.
TEST(KeyScript, AltLetterCodesFollowTheKeyboardRows) {
    EXPECT_EQ(KeyFromName("Alt-S")->ext, 31);
    EXPECT_EQ(KeyFromName("Alt-Q")->ext, 16);
    EXPECT_EQ(KeyFromName("Alt-M")->ext, 50);
    EXPECT_EQ(KeyFromName("F1")->ext, 59);
    EXPECT_EQ(KeyFromName("F10")->ext, 68);
    EXPECT_EQ(KeyFromName("Ctrl-F1")->ext, 94);
    EXPECT_EQ(KeyFromName("Alt-F10")->ext, 113);
    // Plain function keys run from F1 at 59 to F10 at 68; a name beyond them gives an empty
    // optional.
    EXPECT_FALSE(KeyFromName("F11").has_value());
}

// Alt with the digit row and the symbol keys: the PC's extended codes, in
// the notation a terminal's Alt keys are written in.
TEST(KeyScript, AltWithDigitsAndSymbolKeys) {
    const auto keys = ParseKeyScript(
        "{Alt-1}{Alt-2}{Alt-3}{Alt-4}{Alt-5}{Alt-6}{Alt-7}{Alt-8}{Alt-9}{Alt-0}{Alt--}{Alt-=}"
        "{Alt-[}{Alt-]}{Alt-Enter}{alt-enter}{Alt-;}{Alt-'}{Alt-`}{Alt-\\}{Alt-,}{Alt-.}{Alt-/}");
    ASSERT_TRUE(keys.ok());
    std::vector<int> codes;
    for (const ScriptKey& k : keys.value()) {
        EXPECT_TRUE(k.key.IsExtended()) << KeyName(k.key);
        codes.push_back(k.key.ext);
    }
    // 28 stands twice because "Alt-Enter" and "alt-enter" are the same key: case does not count in
    // names.
    const std::vector<int> expected{120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131,
                                    26,  27,  28,  28,  39,  40,  41,  43,  51,  52,  53};
    EXPECT_EQ(codes, expected);
    // The key-echo tool names them as they are written.
    EXPECT_EQ(KeyName(Key::Extended(130)), "Alt--");
    EXPECT_EQ(KeyName(Key::Extended(43)), "Alt-\\");
    EXPECT_EQ(KeyName(Key::Extended(28)), "Alt-Enter");
}

TEST(KeyScript, MalformedNamesAreErrors) {
    // One bad name fails the whole script, even after good keys, as in "abc{Enter" with its brace
    // left open.
    for (const char* script : {"{Nope}", "{F0}", "abc{Enter", "{}", "{Alt-!}", "{Alt-Space}"}) {
        EXPECT_FALSE(ParseKeyScript(script).ok()) << script;
    }
}

TEST(KeyScript, FedInPiecesGivesTheSameKeys) {
    const std::string script = "ab\r\n{Alt-S}{~Esc}\r\u00E9\rx";
    auto whole = ParseKeyScript(script);
    ASSERT_TRUE(whole.ok());
    for (std::size_t cut = 0; cut <= script.size(); ++cut) {
        KeyScriptParser parser;
        std::deque<ScriptKey> keys;
        ASSERT_TRUE(parser.Feed(script.substr(0, cut), keys).ok());
        ASSERT_TRUE(parser.Feed(script.substr(cut), keys).ok());
        ASSERT_TRUE(parser.Finish(keys).ok());
        EXPECT_EQ(Names(keys), Names(whole.value())) << "cut at " << cut;
    }
}

TEST(KeyScript, ACarriageReturnWaitsForAPossibleLineFeed) {
    KeyScriptParser parser;
    std::deque<ScriptKey> keys;
    ASSERT_TRUE(parser.Feed("x\r", keys).ok());
    // Only 'x' is out so far. The Enter is held back, because a "\n" opening the next piece
    // belongs to the same line break and must not make a second Enter.
    EXPECT_EQ(keys.size(), 1u);
    ASSERT_TRUE(parser.Feed("\n", keys).ok());
    EXPECT_EQ(Names(keys), (std::vector<std::string>{"'x'", "Enter"}));
}

}  // namespace
}  // namespace platform
