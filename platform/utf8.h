// Reading UTF-8 characters from bytes that need not be UTF-8.
//
// A character is taken by the rules of well-formed UTF-8: a lead byte C2-F4,
// then one to three continuation bytes 80-BF, where the second byte's range
// is narrowed so that no overlong form, no UTF-16 half (D800-DFFF) and
// nothing above 10FFFF is a character. Bytes that are no character are cut
// into bad pieces: a lead byte with the continuation bytes that fitted it,
// up to the first byte that does not fit, which then starts the next piece;
// any other byte is a bad piece alone. So "E2 82 41" is one bad piece and
// "A", "C0 AF" two bad pieces, "ED A0 80" three. Each bad piece stands for
// one character that could not be read, the way the Unicode standard
// recommends replacing ill-formed UTF-8 with U+FFFD.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

struct Utf8Piece {
    enum class Kind {
        Character,   // a character, `code_point`
        Bad,         // bytes that are no character
        Incomplete,  // all the bytes, the start of a character that they cut off
    };
    Kind kind = Kind::Bad;
    std::size_t length = 0;  // how many bytes the piece takes, at least one
    char32_t code_point = 0;
};

// The piece at the start of `bytes`, which is not empty. A reader that may
// still get the rest of an Incomplete piece waits for it; one that has all
// its bytes takes the piece as a bad one.
Utf8Piece NextUtf8Piece(std::string_view bytes);

}  // namespace platform
