/*
 * Cuts one piece off the front of a byte string: the lead byte fixes the length and the second
 * byte's range, then a loop checks and gathers the rest. No state is kept between calls, so a
 * caller moves on by the returned length.
 */
#include "platform/utf8.h"

namespace platform {

Utf8Piece NextUtf8Piece(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return Utf8Piece{Utf8Piece::Kind::Character, 1, lead};
    std::size_t length = 0;
    char32_t code_point = 0;
    unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code_point = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code_point = lead & 0x0f;
        if (lead == 0xe0)
            low = 0xa0;  // below: an overlong form
        if (lead == 0xed)
            high = 0x9f;  // above: a UTF-16 half
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code_point = lead & 0x07;
        if (lead == 0xf0)
            low = 0x90;  // below: an overlong form
        if (lead == 0xf4)
            high = 0x8f;  // above: beyond 10FFFF
    } else {
        return Utf8Piece{Utf8Piece::Kind::Bad, 1, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Reached only when all earlier bytes fitted, so E0 80 is Bad with length 1, while E0 A0
        // is Incomplete with length 2.
        if (i >= bytes.size())
            return Utf8Piece{Utf8Piece::Kind::Incomplete, i, 0};
        const unsigned char c = at(i);
        const bool fits = i == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xbf);
        if (!fits)
            return Utf8Piece{Utf8Piece::Kind::Bad, i, 0};
        // Each further byte adds six bits: E2 82 AC goes from 2 to 82 to 20AC (hex).
        code_point = (code_point << 6) | (c & 0x3f);
    }
    return Utf8Piece{Utf8Piece::Kind::Character, length, code_point};
}

}  // namespace platform
