// Fixed-width text fields of the database records.
//
// Every field of a record is a run of code page 437 bytes of a fixed width,
// left-aligned and padded on the right with spaces; a field of spaces only
// is empty. Fields are never terminated by a zero byte. These helpers read
// and fill such fields and do the few text operations the programs apply to
// them ("blanks" are spaces; capitals change "a" to "z" only).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace database {

template <std::size_t N>
using FixedText = std::array<char, N>;

// The field's bytes, all N of them.
template <std::size_t N>
std::string_view View(const FixedText<N>& field) {
    return std::string_view(field.data(), N);
}

// Fills the field with `text`, cut to N bytes and padded with spaces.
template <std::size_t N>
void SetText(FixedText<N>& field, std::string_view text) {
    field.fill(' ');
    text.copy(field.data(), text.size() < N ? text.size() : N);
}

template <std::size_t N>
FixedText<N> MakeText(std::string_view text) {
    FixedText<N> field;
    SetText(field, text);
    return field;
}

// The top bit of each byte of `word` that is not a space, and no other
// bit: a byte's top bit ends up set when the byte differs from a space, as
// its low seven bits carry into it when any is set, or it was set already.
inline std::uint64_t NotBlankBytes(std::uint64_t word) {
    constexpr std::uint64_t kLowSeven = 0x7F7F7F7F7F7F7F7Fu;
    const std::uint64_t differs = word ^ 0x2020202020202020u;
    return (((differs & kLowSeven) + kLowSeven) | differs) & ~kLowSeven;
}

// True when the `count` bytes at `bytes` are all spaces (or none). Eight
// bytes are compared at a time, the last eight overlapping the ones before;
// for a field, whose width is known, the compiler unrolls the loop.
inline bool AllBlanks(const char* bytes, std::size_t count) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020u;
    if (count >= 8) {
        std::uint64_t eight;
        for (std::size_t i = 0; i + 8 < count; i += 8) {
            std::memcpy(&eight, bytes + i, 8);
            if (eight != kBlanks) {
                return false;
            }
        }
        std::memcpy(&eight, bytes + count - 8, 8);
        return eight == kBlanks;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] != ' ') {
            return false;
        }
    }
    return true;
}

// True when `text` holds nothing but spaces (or nothing at all).
bool IsBlank(std::string_view text);

template <std::size_t N>
bool IsBlank(const FixedText<N>& field) {
    return AllBlanks(field.data(), N);
}

// The text operations of every layer, on field contents too.
using platform::ToCapitals;
using platform::Trim;
using platform::TrimLeft;
using platform::TrimRight;
using platform::WithoutBlanks;

}  // namespace database
