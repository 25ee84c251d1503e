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

// True when `text` holds nothing but spaces (or nothing at all).
bool IsBlank(std::string_view text);

template <std::size_t N>
bool IsBlank(const FixedText<N>& field) {
    return IsBlank(View(field));
}

// The text operations of every layer, on field contents too.
using platform::ToCapitals;
using platform::Trim;
using platform::TrimLeft;
using platform::TrimRight;
using platform::WithoutBlanks;

}  // namespace database
