// The "1 NAME" and "1 TITL" values of a person.
//
// The given names always fill three space-separated parts, so that readers
// that expect three given names find them: "John" is written "John" and two
// spaces, "John Henry" with one space after it, and from the fourth given
// name on the first blanks become "_" ("A B C D" is "A_B C D"). The surname
// stands between two slashes; a suffix goes to its own TITL line.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace gedcom {

// The export puts its lines together with the copy step of platform/text.h.
using platform::Put;

struct NameLines {
    std::string name;   // the value of "1 NAME ": given names, "/", surname, "/"
    std::string title;  // the value of "1 TITL ", empty when there is none
};

// Given names made to contain exactly two spaces (blanks at both ends
// removed first).
std::string FillGivenNames(std::string_view given);

// The NAME and TITL values of the 40-character `Name`.
NameLines MakeNameLines(std::string_view name);

// The longest NAME value: the given names and the surname are parts of the
// 40 characters, and the filling and the slashes add at most four.
constexpr std::size_t kLongestNameValue = 44;

// The NAME value of the record's `Name` field written at `out`, which has
// room for kLongestNameValue bytes; returns the end of what was written.
// `title` is set to the TITL value, a part of `field` (empty when there is
// none). The export writes every person's name so, without a copy.
char* PutNameValue(const std::array<char, 40>& field, char* out, std::string_view& title);

}  // namespace gedcom
