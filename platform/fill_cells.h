// Text put into screen cells in one attribute: each character byte paired
// with the attribute byte, as a cell holds them.
//
// Where the processor has the instructions for it, sixteen, eight or four
// cells at a time, and a last part shorter than that as a group that ends
// with the text and overlaps what was already written: every length takes a
// few stores, none a store per character. It is inline, so that a short
// write of the screen is the stores and nothing around them.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/screen_cell.h"

namespace platform {

inline void FillCells(Cell* cells, const char* text, std::size_t size, std::uint8_t attr) {
#if defined(__SSE2__)
    static_assert(sizeof(Cell) == 2 && offsetof(Cell, ch) == 0 && offsetof(Cell, attr) == 1);
    const __m128i attrs = _mm_set1_epi8(static_cast<char>(attr));
    // Four characters (read as one 32-bit word) into four cells.
    const auto four = [&](std::size_t at) {
        std::uint32_t word;
        std::memcpy(&word, text + at, sizeof word);
        const __m128i chars = _mm_cvtsi32_si128(static_cast<int>(word));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(cells + at), _mm_unpacklo_epi8(chars, attrs));
    };
    // Eight characters into eight cells.
    const auto eight = [&](std::size_t at) {
        const __m128i chars = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cells + at), _mm_unpacklo_epi8(chars, attrs));
    };
    if (size >= 8) {
        std::size_t i = 0;
        for (; i + 16 <= size; i += 16) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            auto* out = reinterpret_cast<__m128i*>(cells + i);
            _mm_storeu_si128(out, _mm_unpacklo_epi8(chars, attrs));
            _mm_storeu_si128(out + 1, _mm_unpackhi_epi8(chars, attrs));
        }
        if (i + 8 <= size) {
            eight(i);
            i += 8;
        }
        if (i < size) eight(size - 8);
        return;
    }
    if (size >= 4) {
        four(0);
        four(size - 4);
        return;
    }
#endif
    for (std::size_t i = 0; i < size; ++i) cells[i] = Cell{static_cast<std::uint8_t>(text[i]), attr};
}

}  // namespace platform
