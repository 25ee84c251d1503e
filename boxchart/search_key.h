// The key that the person search looks for in the name index.
//
// A SearchKey has the layout of an index entry: columns 1-5 the surname
// part, columns 6-10 the given part, both in capitals. Either half may be
// the wildcard "?    " (a question mark and four blanks), which matches
// anything: "? Smith" looks for every Smith, "John ?" for every John, "? ?"
// for everybody.
//
// The rule is the person search's own, not the one that builds the index:
// the surname scan starts at column 40 of the typed text (the index's at
// column 30), and only "a" to "z" are raised to capitals (the index lowers
// every code above 96 by 32), so a typed accented letter never matches.
#pragma once

#include <string>
#include <string_view>

namespace boxchart {

inline constexpr std::string_view kWildcardHalf = "?    ";

// The key of a typed text of at most 40 characters.
std::string SearchKey(std::string_view typed);

// Whether index entry `entry` (10 characters, as stored) matches `key`:
// all 10 characters, or one half when the other half of the key is the
// wildcard, or always when both are. Case-sensitive, byte for byte.
bool KeyMatches(std::string_view key, std::string_view entry);

}  // namespace boxchart
