// The few text operations every layer applies to the programs' fixed-width,
// space-padded code page 437 text: "blanks" are spaces, and capitals change
// "a" to "z" only (the other bytes are letters of other alphabets, box
// lines or symbols, and stay as they are).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `text` without trailing spaces, without leading spaces, without either.
std::string_view TrimRight(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view Trim(std::string_view text);

// `text` with every space removed.
std::string WithoutBlanks(std::string_view text);

// `text` in capitals: "a" to "z" become "A" to "Z", every other byte stays.
std::string ToCapitals(std::string_view text);

}  // namespace platform
