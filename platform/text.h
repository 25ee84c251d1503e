// The few text operations every layer applies to the programs' fixed-width,
// space-padded code page 437 text: "blanks" are spaces, and capitals change
// "a" to "z" only (the other bytes are letters of other alphabets, box
// lines or symbols, and stay as they are).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// Copies `piece` to `at` and returns the end of the copy: the step of every
// line put together in a buffer of its own. Inline, so that a text known
// when compiling is copied in a step or two. A piece of up to 32 bytes
// whose length is known only when running (a name, a tag, a surname) is
// copied here too, as two copies of a fixed size that overlap in the
// middle (two of 16 bytes for 16 to 32, of 8 for 8 to 15, of 4 for 4 to 7,
// and the first, middle and last byte of 1 to 3): the library's copy costs
// more to call than such a piece takes to copy. Only the longer pieces go
// to the library.
inline char* Put(char* at, std::string_view piece) {
    const char* const from = piece.data();
    const std::size_t n = piece.size();
    if (n >= 16) {
        if (n > 32) {
            std::memcpy(at, from, n);
        } else {
            std::memcpy(at, from, 16);
            std::memcpy(at + n - 16, from + n - 16, 16);
        }
    } else if (n >= 8) {
        std::memcpy(at, from, 8);
        std::memcpy(at + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(at, from, 4);
        std::memcpy(at + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        at[0] = from[0];
        at[n / 2] = from[n / 2];
        at[n - 1] = from[n - 1];
    }
    return at + n;
}

// The decimal digits of `n` without leading zeros ("0" for 0), put so
// that they end just before `end`; returns where they begin. From the last
// digit on, two at a time from a table: the programs write a number for
// nearly every record and line. A template, so that a number that fits 32
// bits is divided in 32 bits.
template <class Unsigned>
inline char* PutDigitsBefore(char* end, Unsigned n) {
    static_assert(std::is_unsigned_v<Unsigned>);
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char* p = end;
    while (n >= 100) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (n >= 10) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * n, 2);
    } else {
        *--p = static_cast<char>('0' + n);
    }
    return p;
}

// The decimal digits of `n` at `at`, without leading zeros ("0" for 0);
// returns their end. Inline, as the export writes a record number on
// most of its lines: the count of digits is found by comparing.
inline char* PutDecimal(char* at, unsigned n) {
    const int count = n < 10           ? 1
                      : n < 100        ? 2
                      : n < 1000       ? 3
                      : n < 10000      ? 4
                      : n < 100000     ? 5
                      : n < 1000000    ? 6
                      : n < 10000000   ? 7
                      : n < 100000000  ? 8
                      : n < 1000000000 ? 9
                                       : 10;
    char* const end = at + count;
    PutDigitsBefore(end, n);
    return end;
}

// `text` without trailing spaces, without leading spaces, without either.
// Inline: the export and the chart trim several fields of every record.
inline std::string_view TrimRight(std::string_view text) {
    // Eight bytes at a time from the end: the fields are padded with blanks.
    // In the first eight that are not all blanks, the blanks at their end
    // are the zero bytes at the top of their difference from eight blanks
    // (the last byte is the highest on a little-endian machine).
    constexpr std::uint64_t kBlanks = 0x2020202020202020u;
    std::size_t end = text.size();
    while (end >= 8) {
        std::uint64_t eight;
        std::memcpy(&eight, text.data() + end - 8, 8);
        const std::uint64_t differs = eight ^ kBlanks;
        if (differs != 0) {
            if constexpr (std::endian::native == std::endian::little) {
                const auto blanks = static_cast<std::size_t>(std::countl_zero(differs)) / 8;
                return std::string_view(text.data(), end - blanks);
            }
            break;
        }
        end -= 8;
    }
    while (end > 0 && text[end - 1] == ' ') {
        --end;
    }
    return end == 0 ? std::string_view() : std::string_view(text.data(), end);
}

inline std::string_view TrimLeft(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') {
        ++first;
    }
    return first == text.size() ? std::string_view()
                                : std::string_view(text.data() + first, text.size() - first);
}

inline std::string_view Trim(std::string_view text) {
    return TrimLeft(TrimRight(text));
}

// `text` with every space removed.
std::string WithoutBlanks(std::string_view text);

// `text` in capitals: "a" to "z" become "A" to "Z", every other byte stays.
std::string ToCapitals(std::string_view text);

// `text` put in `to` in place of what it held, keeping its room: by
// appending to the emptied text, which is a shorter way than the library's
// general replacement. `text` must not lie in `to` itself.
inline void SetString(std::string& to, std::string_view text) {
    to.clear();
    to.append(text);
}

}  // namespace platform
