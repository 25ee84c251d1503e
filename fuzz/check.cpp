/*
 * Reports a broken invariant and aborts, and makes raw bytes readable for such reports.
 */
#include "fuzz/check.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "\n*** invariant broken: %.*s\n", static_cast<int>(what.size()),
                 what.data());
    if (!detail.empty()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
    }
    std::abort();
}

std::string Escaped(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        // A backslash becomes \x5c, so it cannot be mistaken for an escape.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

}  // namespace fuzz
