// Finding a byte, or a pair of bytes, in a short text: a GEDCOM line or a
// fixed-width field of a few dozen characters. The general search calls out
// to the library, whose set-up costs more than the search itself on texts
// this short; here the search is made in line, sixteen bytes at a time
// where the processor has the instructions for it, and never reads a byte
// outside the text.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstddef>
#include <string_view>

namespace platform {

// Where the first `c` at or after `from` lies in `text`; npos when there is
// none (and when `from` is past the text's end), as std::string_view::find
// answers.
inline std::size_t FindByte(std::string_view text, char c, std::size_t from = 0) {
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    if (size >= 16 && i < size) {
        const __m128i wanted = _mm_set1_epi8(c);
        for (; i + 16 <= size; i += 16) {
            const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i)), wanted)));
            if (found != 0) {
                return i + static_cast<std::size_t>(std::countr_zero(found));
            }
        }
        if (i < size) {
            // The last bytes, in one look at the text's last sixteen: the
            // bits of the bytes before i, looked at already, are shifted out.
            const std::size_t last = size - 16;
            const auto found =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + last)), wanted))) >>
                (i - last);
            if (found != 0) {
                return i + static_cast<std::size_t>(std::countr_zero(found));
            }
        }
        return std::string_view::npos;
    }
#endif
    for (; i < size; ++i) {
        if (bytes[i] == c) {
            return i;
        }
    }
    return std::string_view::npos;
}

// Where the first `first` followed by `second` begins at or after `from`;
// npos when there is none.
inline std::size_t FindPair(std::string_view text, char first, char second, std::size_t from = 0) {
    for (std::size_t at = FindByte(text, first, from); at != std::string_view::npos;
         at = FindByte(text, first, at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == second) {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace platform
