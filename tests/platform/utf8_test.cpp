// The UTF-8 reader that the terminal's key decoder and the GEDCOM import
// share: where a character's bytes end, which forms are no character, and
// how bytes that are no character are cut into bad pieces.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Kind = Utf8Piece::Kind;

// One input and the piece expected at its front. The bytes come from a string literal, which ends
// at its first zero byte, so a case holding a NUL would need an explicit length.
struct PieceCase {
    std::string bytes;
    Kind kind;
    // How many bytes the piece takes, which can be fewer than the input has: C3 A9 followed by z
    // gives 2 and leaves the z.
    std::size_t length;
    char32_t code_point;  // for a character
    const char* what;
};

TEST(Utf8, FirstPieceOfTheBytes) {
    // C3 A9 decodes as (3 << 6) + 0x29 = 0xE9. E2 82 followed by A is bad with length 2, since 82
    // fits and A does not; with nothing after them, fitting bytes are incomplete instead. That A
    // stands in a literal of its own because a hex escape takes every hex digit that follows it.
    const std::vector<PieceCase> cases = {
        {"A", Kind::Character, 1, U'A', "ASCII"},
        {"\xC2\x80", Kind::Character, 2, 0x80, "the first two-byte character"},
        {"\xC3\xA9z", Kind::Character, 2, 0xE9, "e acute, the next byte not taken"},
        {"\xE0\xA0\x80", Kind::Character, 3, 0x800, "the first three-byte character"},
        {"\xED\x9F\xBF", Kind::Character, 3, 0xD7FF, "the last character before the UTF-16 halves"},
        {"\xEE\x80\x80", Kind::Character, 3, 0xE000, "the first character after them"},
        {"\xF0\x90\x80\x80", Kind::Character, 4, 0x10000, "the first four-byte character"},
        {"\xF4\x8F\xBF\xBF", Kind::Character, 4, 0x10FFFF, "the last character"},
        {"\x80", Kind::Bad, 1, 0, "a continuation byte alone"},
        {"\xC0\xAF", Kind::Bad, 1, 0, "C0 starts only overlong forms"},
        {"\xC1\xBF", Kind::Bad, 1, 0, "C1 too"},
        {"\xF5\x80\x80\x80", Kind::Bad, 1, 0, "F5 starts nothing"},
        {"\xFF", Kind::Bad, 1, 0, "FF starts nothing"},
        {"\xE0\x9F\xBF", Kind::Bad, 1, 0, "an overlong three-byte form: E0 alone"},
        {"\xED\xA0\x80", Kind::Bad, 1, 0, "a UTF-16 half: ED alone"},
        {"\xF0\x8F\xBF\xBF", Kind::Bad, 1, 0, "an overlong four-byte form: F0 alone"},
        {"\xF4\x90\x80\x80", Kind::Bad, 1, 0, "beyond 10FFFF: F4 alone"},
        {"\xE2\x82"
         "A",
         Kind::Bad, 2, 0, "a character cut short by another: the bytes that fitted"},
        {"\xF0\x9F\x98!", Kind::Bad, 3, 0, "three of four bytes, then another"},
        {"\xC3", Kind::Incomplete, 1, 0, "one of two bytes at the end"},
        {"\xF0\x9F\x98", Kind::Incomplete, 3, 0, "three of four bytes at the end"},
        {"\xE0\xA0", Kind::Incomplete, 2, 0, "a second byte that fits, at the end"},
    };
    for (const PieceCase& c : cases) {
        const Utf8Piece piece = NextUtf8Piece(c.bytes);
        EXPECT_EQ(piece.kind, c.kind) << c.what;
        EXPECT_EQ(piece.length, c.length) << c.what;
        // The code point is compared for characters only; the 0 in the other rows is a filler and
        // promises nothing about the reader.
        if (c.kind == Kind::Character) {
            EXPECT_EQ(piece.code_point, c.code_point) << c.what;
        }
    }
}

}  // namespace
}  // namespace platform
