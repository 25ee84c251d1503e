// The data path, the printer line end, Caps Lock and the first output device.
#include "options/derived_settings.h"

#include <gtest/gtest.h>

namespace options {
namespace {

std::string Padded(const std::string& text) {
    return text + std::string(42 - text.size(), ' ');
}

TEST(DataPathFromPathF, NormalisesThePathText) {
    const struct {
        std::string PathF;
        const char* data_path;
    } cases[] = {
        {Padded("c:\\data"), "C:\\DATA\\"},  // capitals and a closing "\"
        {Padded("C:\\SW\\"), "C:\\SW\\"},
        {Padded("a"), "A:"},  // a lone A, B or C gets ":"
        {Padded("b"), "B:"},
        {Padded("C"), "C:"},
        {Padded("d"), "D"},  // other letters stay as they are
        {Padded("C:"), "C:"},
        {Padded("C:\\"), "C:\\"},
        {Padded("ab"), "AB"},  // 3 characters or fewer: unchanged
        {Padded("b:x"), "B:X"},
        {Padded("b:xy"), "B:XY\\"},
        {Padded(""), ""},                            // the current directory
        {Padded("  c:\\x y"), "  C:\\X Y\\"},        // only trailing blanks go
        {Padded("c:\\\x84rger"), "C:\\\x84RGER\\"},  // a to z only
        // A directory of this machine keeps its letters and gets a "/".
        {Padded("/home/Me/royal"), "/home/Me/royal/"},
        {Padded("/home/me/royal/"), "/home/me/royal/"},
        {Padded("/"), "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataPathFromPathF(c.PathF), c.data_path) << c.PathF;
    // A host path that fills the 42 characters still gets its "/".
    EXPECT_EQ(DataPathFromPathF("/" + std::string(41, 'x')), "/" + std::string(41, 'x') + "/");
}

TEST(PrinterLineEnd, FollowsCRandLF) {
    const struct {
        int CRLF;
        const char* end;
    } cases[] = {{0, "\r\n"}, {1, "\n\r"},  {2, "\r"},  {3, "\n"},
                 {4, "\r\n"}, {-1, "\r\n"}, {9, "\r\n"}};
    for (const auto& c : cases) {
        OptionsFile o;
        o[Setting::CRLF] = c.CRLF;
        EXPECT_EQ(PrinterLineEnd(o), c.end) << c.CRLF;
    }
}

TEST(ApplyCapsLockRule, SwitchesCapsLockOnForCaplk1AndNeverOff) {
    const struct {
        int Caplk;
        int flags_before;
        int flags_after;
    } cases[] = {
        {1, 0x00, 0x40}, {1, 0x03, 0x43}, {0, 0x00, 0x00}, {0, 0x40, 0x40}, {2, 0x00, 0x00}};
    for (const auto& c : cases) {
        OptionsFile o;
        o[Setting::Caplk] = c.Caplk;
        platform::Bios bios;
        bios.keyboard_flags = static_cast<std::uint8_t>(c.flags_before);
        ApplyCapsLockRule(o, bios);
        EXPECT_EQ(bios.keyboard_flags, c.flags_after) << c.Caplk << " " << c.flags_before;
    }
}

TEST(FirstOutputMode, IsTheScreenForOutpt2AndOtherwiseUnchanged) {
    const struct {
        int Outpt;
        char current;
        char mode;
    } cases[] = {{2, 'P', 'D'}, {2, 'B', 'D'}, {0, 'P', 'P'},
                 {0, 'A', 'A'}, {1, 'B', 'B'}, {3, 'D', 'D'}};
    for (const auto& c : cases) {
        OptionsFile o;
        o[Setting::Outpt] = c.Outpt;
        EXPECT_EQ(FirstOutputMode(o, c.current), c.mode) << c.Outpt << c.current;
    }
}

}  // namespace
}  // namespace options
