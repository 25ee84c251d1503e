// The "1 NAME" and "1 TITL" values of a person.
//
// The given names always fill three space-separated parts, so that readers
// that expect three given names find them: "John" is written "John" and two
// spaces, "John Henry" with one space after it, and from the fourth given
// name on the first blanks become "_" ("A B C D" is "A_B C D"). The surname
// stands between two slashes; a suffix goes to its own TITL line.
#pragma once

#include <string>
#include <string_view>

namespace gedcom {

struct NameLines {
    std::string name;   // the value of "1 NAME ": given names, "/", surname, "/"
    std::string title;  // the value of "1 TITL ", empty when there is none
};

// Given names made to contain exactly two spaces (blanks at both ends
// removed first).
std::string FillGivenNames(std::string_view given);

// The NAME and TITL values of the 40-character `Name`.
NameLines MakeNameLines(std::string_view name);

}  // namespace gedcom
