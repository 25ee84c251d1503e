// Finding the person of a chart by name.
//
// The typed text becomes a SearchKey that is looked for in the name index in
// memory, in person-number order. Matches are offered one at a time on rows
// 22 to 24, the scan always looking one match ahead:
//
//   F1                      this is the person
//   Tab, Shift-Tab, Up/Down go on searching
//   F7                      give up
//
// While a second match lies ahead the prompt offers Tab; for the last one it
// offers F7 only, and going on from there searches the last index entry
// alone.
#pragma once

#include <string_view>

#include "boxchart/swbox.h"

namespace boxchart {

// The chosen person number, or 0 when nobody was chosen (no match, or F7).
// `typed` is at least 3 characters, without trailing blanks.
int FindPersonByName(SwBox& box, std::string_view typed);

}  // namespace boxchart
