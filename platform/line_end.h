// Where a text line ends in a buffer of bytes: the first CR or LF, found
// sixteen bytes at a time where the processor has the instructions for it,
// and whether the bytes before it are ASCII alone. Inline, for the text
// reader's way of handing out a line that lies whole in its buffer.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstddef>

namespace platform {

// Where the first CR or LF at or after `from` lies in the `size` bytes of
// `bytes` (`size` when there is none); `ascii` tells whether every byte from
// `from` up to there is below 0x80.
inline std::size_t LineEnd(const char* bytes, std::size_t from, std::size_t size, bool& ascii) {
    std::size_t i = from;
    unsigned high = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const auto ends = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
        const auto top = static_cast<unsigned>(_mm_movemask_epi8(block));
        if (ends != 0) {
            // The high bits of the bytes before the end, in this block and
            // the ones before it.
            const int at = std::countr_zero(ends);
            ascii = (high | (top & ((1u << at) - 1u))) == 0;
            return i + static_cast<std::size_t>(at);
        }
        high |= top;
    }
#endif
    for (; i < size; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n' || c == '\r') {
            break;
        }
        high |= c & 0x80u;
    }
    ascii = high == 0;
    return i;
}

}  // namespace platform
