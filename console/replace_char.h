// In-place replacement of one character by another in a text.
#pragma once

#include <string>
#include <string_view>

namespace console {

// Replaces every occurrence in `text` of the first character of `from` by the
// first character of `to`. Nothing happens when any of the three is empty.
void ReplaceChar(std::string& text, std::string_view from, std::string_view to);

}  // namespace console
