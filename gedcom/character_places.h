// The places of one character in a short line, found in one look, so that
// several parts that begin with it are each compared at those places only
// instead of being searched for anew. A level-0 line of the import is
// asked for the marker of every kind of record the import stores and for
// the marker of the next pass, which all begin with "@".
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "gedcom/import_line.h"

namespace gedcom {

class CharacterPlaces {
public:
    // The places of `c` in `line`, which must stay as it is while the
    // places are asked.
    CharacterPlaces(std::string_view line, char c) : line_(line), c_(c) {
        const std::size_t size = line.size();
        if (size > kMostKept) {
            return;
        }
        const char* const bytes = line.data();
#if defined(__SSE2__)
        if (size >= 8) {
            // Sixteen bytes at a time, the last ones in one look at the
            // line's last sixteen (or, for a line of fewer, its first eight
            // and last eight), so that no byte outside the line is read.
            const __m128i wanted = _mm_set1_epi8(c);
            if (size < 16) {
                std::uint64_t first = 0;
                std::uint64_t last = 0;
                std::memcpy(&first, bytes, 8);
                std::memcpy(&last, bytes + size - 8, 8);
                const __m128i both =
                    _mm_unpacklo_epi64(_mm_cvtsi64_si128(static_cast<long long>(first)),
                                       _mm_cvtsi64_si128(static_cast<long long>(last)));
                const auto found =
                    static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(both, wanted)));
                places_ = (found & 0xFFu) | (std::uint64_t{found >> 8} << (size - 8));
                return;
            }
            std::size_t i = 0;
            for (; i + 16 <= size; i += 16) {
                places_ |= std::uint64_t{Found(bytes + i, wanted)} << i;
            }
            if (i < size) {
                const std::size_t from = size - 16;
                places_ |= std::uint64_t{Found(bytes + from, wanted)} << from;
            }
            return;
        }
#endif
        for (std::size_t i = 0; i < size; ++i) {
            if (bytes[i] == c) {
                places_ |= std::uint64_t{1} << i;
            }
        }
    }

    // True when the line contains `part`, as Contains answers.
    bool Holds(std::string_view part) const {
        if (part.empty() || part[0] != c_ || line_.size() > kMostKept) {
            return Contains(line_, part);
        }
        for (std::uint64_t rest = places_; rest != 0; rest &= rest - 1) {
            const auto at = static_cast<std::size_t>(std::countr_zero(rest));
            if (line_.size() - at < part.size()) {
                return false;  // the later places are nearer the end still
            }
            if (Begins(line_.substr(at), part)) {
                return true;
            }
        }
        return false;
    }

    // The places themselves, bit i for line[i], for a line of at most
    // kMostKept characters; nothing is kept of a longer line.
    static constexpr std::size_t kMostKept = 64;
    std::uint64_t places() const {
        return places_;
    }

private:
#if defined(__SSE2__)
    // One bit for each of the sixteen bytes at `bytes` that is the wanted one.
    static unsigned Found(const char* bytes, __m128i wanted) {
        return static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), wanted)));
    }
#endif

    std::string_view line_;
    char c_;
    std::uint64_t places_ = 0;  // bit i: the character stands at line_[i]
};

}  // namespace gedcom
