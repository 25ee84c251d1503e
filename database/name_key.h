// The search key of a person in the name index: ten characters, the first
// five of the surname and the first five of the name as stored (the start
// of the given names), in capitals. "John Smith" is "SMITHJOHN ".
//
// The surname is found by scanning back from column 30 of the 40-column
// `Name`: the last word is the surname, unless it ends in a period ("Jr.",
// an initial "A.") or is one of the suffixes "Jr", "JR", "Sr", "SR", "II",
// "III", "IV" (compared as written, on the word's first three characters);
// then the word before it is tried. A word that starts within the first
// five columns is taken at once. Capitals here lower every code above 96 by
// 32, so "a" becomes "A", "{" becomes "[" and code 129 becomes "a".
#pragma once

#include <cstddef>
#include <string_view>

#include "database/fixed_text.h"

namespace database {

inline constexpr std::size_t kNameKeyLength = 10;

// One record of the name index: the key of the person with the same number.
using NameIndexEntry = FixedText<kNameKeyLength>;

// The key of a `Name` field (40 characters as stored; a shorter text reads
// as if padded with spaces).
NameIndexEntry BuildNameKey(std::string_view name);

template <std::size_t N>
NameIndexEntry BuildNameKey(const FixedText<N>& name) {
    return BuildNameKey(View(name));
}

}  // namespace database
